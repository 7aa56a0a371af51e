#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct Named {
    std::string by, path;
};

// Loaders of one type share the paths by prefix: the longest prefix that a path starts with
// loads it, one without a prefix takes the rest, and each path is loaded once.
TEST(Resources, LoadersServeTheirPrefixesAndAssetsAreCached)
{
    int loads = 0;
    auto loader = [&](const std::string& by) {
        return [&loads, by](const std::string& path) -> std::shared_ptr<Named> {
            ++loads;
            if (path.find("Missing") != std::string::npos)
                return nullptr;
            return std::make_shared<Named>(Named{by, path});
        };
    };
    Resources::RegisterLoader<Named>(loader("any"));
    Resources::RegisterLoader<Named>("Pictures/", loader("pictures"));
    Resources::RegisterLoader<Named>("Pictures/Icons/", loader("icons"));
    struct Case {
        const char* path;
        const char* by;
    };
    for (const Case& c : {Case{"Pictures/Icons/A", "icons"}, Case{"Pictures/B", "pictures"},
                          Case{"Sounds/C", "any"}, Case{"Pictures/IconsX", "pictures"}}) {
        auto asset = Resources::Load<Named>(c.path);
        ASSERT_TRUE(asset) << c.path;
        EXPECT_EQ(asset->by, c.by) << c.path;
        EXPECT_EQ(asset->path, c.path);
        EXPECT_EQ(Resources::Load<Named>(c.path), asset) << "loaded once";
    }
    EXPECT_EQ(loads, 4);
    EXPECT_FALSE(Resources::Load<Named>("Pictures/Missing"));
    EXPECT_FALSE(Resources::Load<Named>("Pictures/Missing")) << "a failed load is tried again";
    EXPECT_EQ(loads, 6);
    Resources::Clear();
    EXPECT_FALSE(Resources::Load<Named>("Pictures/B"));
}

} // namespace
} // namespace vt
