// The pattern stores built from their tree texts at build time.
#include <cstdlib>
#include <string>

#include "model/type_ids.h"
#include "store/store.h"
#include "support/case_names.h"
#include "support/test_ui.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

// One pattern resource: name picks the file def-<name>.quib, and hasHelp says whether its help
// item must exist.
struct PatternCase {
    const char* name;
    bool hasHelp;
};

class PatternStores : public ::testing::TestWithParam<PatternCase> {
protected:
    std::string patternPath() const {
        // With the variable unset the path starts at "/db-defaults". The test skips before using
        // it in that case.
        const char* data = std::getenv("QUIB_DATA_DIR");
        return std::string(data ? data : "") + "/db-defaults/def-" + GetParam().name + ".quib";
    }
};

TEST_P(PatternStores, open_with_a_root_the_workshop_and_the_help_item) {
    const char* data = std::getenv("QUIB_DATA_DIR");
    // Skips rather than fails outside ctest, where the variable is not set.
    if (!data || !*data) GTEST_SKIP() << "QUIB_DATA_DIR is not set (run through ctest)";
    ASSERT_TRUE(fileExists(patternPath())) << patternPath();
    TestUi ui;
    Store store(ui);
    ASSERT_TRUE(store.DB_openReadOnly(patternPath()));
    ASSERT_TRUE(store.ix_Read(1));
    EXPECT_EQ(store.ixRec().tx, txQuibIcon);
    // The root is its own parent: ix 1 has px 1.
    EXPECT_EQ(store.ixRec().px, 1);
    const int workshop = store.sx_string2sx("Workshop // quIb");
    ASSERT_GT(workshop, 0);
    // A count above zero from sx_sx2ixe means at least one item uses the string, so finding the
    // text proves the workshop item is there.
    EXPECT_GT(store.sx_sx2ixe(workshop), 0);
    const int help = store.sx_string2sx("quIb:: Help:::");
    // For a pattern without help, either the string is absent or no item uses it, and both count
    // as no help.
    EXPECT_EQ(help > 0 && store.sx_sx2ixe(help) > 0, GetParam().hasHelp);
    EXPECT_TRUE(ui.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Resources, PatternStores,
                         ::testing::Values(PatternCase{"standard", true}, PatternCase{"min", false},
                                           PatternCase{"starter", true},
                                           PatternCase{"fishing", true}),
                         test::byName);

}  // namespace
}  // namespace quib::test
