// Which GL version strings get the start-up warning about memory lost at every click.
#include <gtest/gtest.h>

#include "app/driver_check.h"

namespace {

struct VersionCase {
    const char* version;
    bool warned;
};

// The number after "Mesa" decides, not the GL version in front, and it has to compare as a number:
// as text, 9.2.5 would sort after 25. "Mesa" with no number gives no warning.
const VersionCase versionCases[] = {
    {"4.5 (Compatibility Profile) Mesa 22.3.6", true},
    {"4.5 (Compatibility Profile) Mesa 24.2.8-1~bpo12+1", true},
    {"4.5 (Compatibility Profile) Mesa 25.0.7-2~bpo12+1", false},
    {"4.6 (Compatibility Profile) Mesa 26.1.0-devel", false},
    {"2.1 Mesa 9.2.5", true},
    {"4.6.0 NVIDIA 535.183.01", false},
    {"Mesa", false},
    {"", false},
};

class DriverCheck : public testing::TestWithParam<VersionCase> {};

TEST_P(DriverCheck, WarnsForMesaBefore25Only) {
    // Without a name generator the cases are numbered only, so a failure prints its version
    // string.
    EXPECT_EQ(losesMemoryOnPicks(GetParam().version), GetParam().warned) << GetParam().version;
}

INSTANTIATE_TEST_SUITE_P(Versions, DriverCheck, testing::ValuesIn(versionCases));

// glGetString returns null when no context is current.
TEST(DriverCheck, NoVersionNoWarning) {
    EXPECT_FALSE(losesMemoryOnPicks(nullptr));
}

}  // namespace
