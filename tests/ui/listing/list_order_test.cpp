// The list's orders: names by the value of their numbers, and dates with equal and
// missing ones, each keeping the name order among equal keys.
#include "ui/listing/list_order.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <string>
#include <vector>

namespace tallywise {
namespace {

std::vector<std::string> Ordered(const std::vector<std::string>& names,
                                 const std::vector<std::uint32_t>& order)
{
    std::vector<std::string> result;
    for (const std::uint32_t i : order)
        result.push_back(names[i]);
    return result;
}

std::vector<FileEntry> Entries(const std::vector<std::string>& names)
{
    std::vector<FileEntry> entries;
    for (const std::string& name : names)
        entries.push_back({name, "/p/" + name});
    return entries;
}

struct NumbersCase {
    const char* what;
    std::vector<std::string> inNameOrder;
    std::vector<std::string> byValue;
};

TEST(NumbersByValueOrder, DigitRunsByValueThenByLength)
{
    const NumbersCase cases[] = {
        {"img2 before img10",
         {"img10.jpg", "img2.jpg", "img3.jpg"},
         {"img2.jpg", "img3.jpg", "img10.jpg"}},
        {"leading zeros: the value first, fewer zeros first when all else is equal",
         {"a001.jpg", "a01.jpg", "a010.jpg", "a1.jpg", "a9.jpg"},
         {"a1.jpg", "a01.jpg", "a001.jpg", "a9.jpg", "a010.jpg"}},
        {"zeros count only when the rest is equal",
         {"a01b.jpg", "a1c.jpg"},
         {"a01b.jpg", "a1c.jpg"}},
        {"the text between numbers case ignored, as the name order",
         {"B2.jpg", "b10.jpg", "IMG_0009.JPG", "img_10.jpg"},
         {"B2.jpg", "b10.jpg", "IMG_0009.JPG", "img_10.jpg"}},
        {"several runs", {"v1.10.0", "v1.2.0", "v1.9.3"}, {"v1.2.0", "v1.9.3", "v1.10.0"}},
        {"numbers beyond 64 bits",
         {"x99999999999999999999999", "x100000000000000000000000"},
         {"x99999999999999999999999", "x100000000000000000000000"}},
        {"names equal by value keep the name order",
         {"Img1.jpg", "img1.jpg", "IMG1.jpg"},
         {"Img1.jpg", "img1.jpg", "IMG1.jpg"}},
    };
    for (const NumbersCase& c : cases)
        EXPECT_EQ(Ordered(c.inNameOrder, NumbersByValueOrder(Entries(c.inNameOrder))), c.byValue)
            << c.what;
}

TEST(DateOrder, EarliestFirstEqualDatesByNameMissingLast)
{
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
    const std::vector<std::optional<FileDate>> dates = {
        FileDate{300, "modified"}, std::nullopt,
        FileDate{100, "modified"}, FileDate{300, "modified"},
        FileDate{-5, "modified"},  std::nullopt};
    EXPECT_EQ(Ordered(names, DateOrder(dates)),
              (std::vector<std::string>{"e", "c", "a", "d", "b", "f"}));
}

TEST(ShownDate, LocaleDateTimeWithSecondsAndOrigin)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const std::int64_t moment = QDateTime(QDate(2026, 5, 1), QTime(10, 0, 5)).toMSecsSinceEpoch();
    // The blank before "AM" is the locale data's: a narrow one in newer data.
    const QString shown = ShownDate(FileDate{moment * 1000, "modified"}, english);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("5/1/26 10:00:05")) &&
                shown.endsWith(QStringLiteral("AM, modified")))
        << shown.toStdString();
    EXPECT_EQ(ShownDate(std::nullopt, english).toStdString(), "no date");
}

}  // namespace
}  // namespace tallywise
