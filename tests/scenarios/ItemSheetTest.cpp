// The item sheet scene: all eighteen pictures side by side, as a store listing shows them.
#include <gtest/gtest.h>

#include "Scenario.h"

namespace {

using ItemSheet = ScenarioTest;

TEST_F(ItemSheet, ShowsEveryItemPictureWithItsName) {
  const auto run = Play("wait 0.1\ndump " + File("sheet.json") + "\n", {"--headless", "--scene", "items"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto nodes = ReadDump("sheet.json")["nodes"];
  for (int item = 1; item <= 18; ++item) {
    const std::string cell = "Canvas/Items/" + std::to_string(item);
    ASSERT_TRUE(nodes.contains(cell + "/picture")) << cell;
    EXPECT_EQ(nodes[cell + "/picture"]["texture"], std::to_string(item)) << cell;
    EXPECT_TRUE(nodes[cell + "/picture"]["active"].get<bool>()) << cell;
    EXPECT_FALSE(nodes[cell + "/name"]["text"].get<std::string>().empty()) << cell;
  }
}

}  // namespace
