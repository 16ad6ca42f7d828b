// Built-in values replaced by environment variables.
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

namespace {

// Sets or clears one variable for the test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        // Whether the variable was set is recorded apart from its old value. The destructor can
        // then tell an unset variable from one set to empty and restore exactly that state.
        wasSet_ = qEnvironmentVariableIsSet(name);
        saved_ = qgetenv(name);
        // A null value means the test wants the variable unset rather than empty.
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is stored, so the name must outlive the object; here it is always a string
    // literal.
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

TEST(Settings, TheVariableReplacesTheDefaultOnlyWhenNotEmpty)
{
    // Unset (nullptr) and empty both fall back to the built-in default. Any other value is
    // returned as it stands, trailing space included, so value() does not trim.
    const std::vector<std::pair<const char*, QString>> cases = {
        {nullptr, "built-in"}, {"", "built-in"}, {"mine", "mine"}, {"中文 ", "中文 "}};
    for (const auto& [variable, expected] : cases) {
        // Each iteration's ScopedVariable is destroyed at the end of that iteration, so every case
        // starts from the original environment.
        ScopedVariable scoped("PEMZ_TEST_SETTING", variable);
        EXPECT_EQ(platform::settings::value("PEMZ_TEST_SETTING", QStringLiteral("built-in")),
                  expected);
    }
}

TEST(Settings, DatabasePasswordComesFromItsVariable)
{
    {
        // The inner braces end this scope, restoring the variable, before it is set again below.
        ScopedVariable scoped("PEMZ_DB_PASSWORD", nullptr);
        // With the variable unset, the built-in password is returned.
        EXPECT_EQ(platform::settings::databasePassword(), QStringLiteral("tlavkreb"));
    }
    ScopedVariable scoped("PEMZ_DB_PASSWORD", "other");
    EXPECT_EQ(platform::settings::databasePassword(), QStringLiteral("other"));
}

} // namespace
