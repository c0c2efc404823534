#include "ui/about/about_command.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tallywise {
namespace {

constexpr const char* kKey = "SOFTWARE\\Classes\\Applications\\iexplore.exe\\shell\\open\\command";

// A registry holding at most one key with a default value, counting opens and closes.
struct FakeRegistry final : Registry {
    struct Key final : RegistryKey {
        explicit Key(FakeRegistry& owner) : m_owner(owner) { }
        ~Key() override { ++m_owner.closes; }
        std::optional<ValueInfo> QueryValueInfo(const std::string& name) override
        {
            if (!name.empty() || !m_owner.value)
                return std::nullopt;
            return ValueInfo{m_owner.type, static_cast<std::uint32_t>(m_owner.value->size())};
        }
        bool ReadValueData(const std::string&, std::vector<char>& data) override
        {
            if (!m_owner.dataReadable)
                return false;
            std::copy(m_owner.value->begin(), m_owner.value->end(), data.begin());
            return true;
        }
        FakeRegistry& m_owner;
    };

    std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) override
    {
        openedPaths.push_back(path);
        if (!keyExists)
            return nullptr;
        ++opens;
        return std::make_unique<Key>(*this);
    }

    bool keyExists = true;
    std::optional<std::string> value;  // the default value's bytes, terminating NUL included
    std::uint32_t type = kRegSz;
    bool dataReadable = true;
    std::vector<std::string> openedPaths;
    int opens = 0;
    int closes = 0;
};

struct FakeShell final : AboutShell {
    struct Request {
        std::string program, document, directory;
        bool operator==(const Request&) const = default;
    };
    void startProgram(const std::string& program, const std::string& document,
                      const std::string& directory) override
    {
        started.push_back({program, document, directory});
    }
    void openDocument(const std::string& document) override { opened.push_back(document); }

    std::vector<Request> started;
    std::vector<std::string> opened;
};

std::string WithNul(const std::string& text)
{
    return text + std::string(1, '\0');
}

TEST(AboutCommand, StartsTheRegisteredBrowserOnThePageBesideTheProgram)
{
    for (const std::uint32_t type : {kRegSz, kRegExpandSz}) {
        FakeRegistry registry;
        registry.type = type;
        registry.value =
            WithNul("\"C:\\Program Files\\IE\\iexplore.exe\" %1") + "junk after the NUL";
        FakeShell shell;
        RunAboutCommand(registry, shell, "/opt/my apps/tallywise/tallywise");
        EXPECT_EQ(registry.openedPaths, std::vector<std::string>{kKey});
        EXPECT_EQ(shell.started,
                  (std::vector<FakeShell::Request>{{"C:\\Program Files\\IE\\iexplore.exe ",
                                                    "/opt/my apps/tallywise/about.html",
                                                    "/opt/my apps/tallywise/"}}));
        EXPECT_TRUE(shell.opened.empty());
        EXPECT_EQ(registry.closes, 1);
    }
}

TEST(AboutCommand, WithoutABrowserOpensThePageWithTheDesktopHandler)
{
    struct Case {
        const char* what;
        bool keyExists;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"key missing", false, std::nullopt},
        {"default value missing", true, std::nullopt},
        {"default value empty", true, std::string()},
        {"no percent sign", true, WithNul("C:\\browser.exe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRegistry registry;
        registry.keyExists = c.keyExists;
        registry.value = c.value;
        FakeShell shell;
        RunAboutCommand(registry, shell, "/tallywise");
        EXPECT_TRUE(shell.started.empty());
        EXPECT_EQ(shell.opened, std::vector<std::string>{"/about.html"});
        EXPECT_EQ(registry.closes, registry.opens);
    }
}

TEST(AboutCommand, RegistryErrorsStopBeforeAnyRequestAndCloseTheKey)
{
    struct Case {
        std::uint32_t type;
        bool readable;
        const char* error;
    };
    const Case cases[] = {
        {4, true, "Invalid data type for ''"},  // a number
        {3, true, "Invalid data type for ''"},  // binary data
        {kRegSz, false, "Failed to get data for ''"},
    };
    for (const Case& c : cases) {
        FakeRegistry registry;
        registry.type = c.type;
        registry.dataReadable = c.readable;
        registry.value = WithNul("\"C:\\ie.exe\" %1");
        FakeShell shell;
        try {
            RunAboutCommand(registry, shell, "/opt/tallywise/tallywise");
            ADD_FAILURE() << "no error for type " << c.type;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
        EXPECT_TRUE(shell.started.empty());
        EXPECT_TRUE(shell.opened.empty());
        EXPECT_EQ(registry.closes, 1);
    }
}

TEST(AboutCommand, EveryClickMakesItsOwnRequest)
{
    FakeRegistry registry;
    registry.value = WithNul("C:\\ie.exe %1");
    FakeShell shell;
    RunAboutCommand(registry, shell, "/a/tallywise");
    RunAboutCommand(registry, shell, "/a/tallywise");
    EXPECT_EQ(shell.started.size(), 2u);
    EXPECT_EQ(registry.opens, 2);
    EXPECT_EQ(registry.closes, 2);
}

TEST(SystemRegistry, HasNoKeysHere)
{
    SystemRegistry registry;
    EXPECT_EQ(registry.OpenLocalMachineKey(kKey), nullptr);
}

}  // namespace
}  // namespace tallywise
