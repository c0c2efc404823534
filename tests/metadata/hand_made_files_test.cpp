// Files made byte by byte: the raws and CR3, which no tool here writes, in their byte orders
// and magic numbers, read from memory and from disk.

#include "metadata/byte_source.h"
#include "metadata/date_taken.h"
#include "tests/metadata/date_printing.h"
#include "tests/metadata/hand_made_files.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

namespace tallywise::test {
namespace {

class HandMadeFileTest : public testing::TestWithParam<HandMadeFile> { };

TEST_P(HandMadeFileTest, ReadsTheDateWritten)
{
    const HandMadeFile& row = GetParam();
    MemoryBytes bytes({reinterpret_cast<const std::uint8_t*>(row.bytes.data()), row.bytes.size()});
    EXPECT_EQ(DateTakenIn(bytes), row.written);

    const TestDir dir;
    dir.createFile("photo." + row.extension, row.bytes);
    EXPECT_EQ(ReadDateTaken(dir / ("photo." + row.extension)), row.written);
}

INSTANTIATE_TEST_SUITE_P(Formats, HandMadeFileTest, testing::ValuesIn(HandMadeFiles()),
                         [](const testing::TestParamInfo<HandMadeFile>& info) {
                             return info.param.name;
                         });

TEST(ReadDateTaken, NoDateForAMissingFileOrAFolder)
{
    const TestDir dir;
    dir.createDir("folder");
    EXPECT_EQ(ReadDateTaken(dir / "missing.jpg"), std::nullopt);
    EXPECT_EQ(ReadDateTaken(dir / "folder"), std::nullopt);
    dir.createFile("empty.jpg");
    EXPECT_EQ(ReadDateTaken(dir / "empty.jpg"), std::nullopt);
}

}  // namespace
}  // namespace tallywise::test
