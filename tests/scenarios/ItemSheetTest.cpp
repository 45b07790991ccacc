// The item sheet scene: all eighteen pictures side by side, as a store listing shows them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "GrilloryProcess.h"
#include "TempDirectory.h"

namespace {

TEST(ItemSheet, ShowsEveryItemPictureWithItsName) {
  TempDirectory dir;
  const std::string dump = (dir.Path() / "sheet.json").string();
  std::ofstream(dir.Path() / "script.txt") << "wait 0.1\ndump " << dump << "\n";
  const auto run = GrilloryProcess::Run({"--headless", "--scene", "items", "--data-dir", (dir.Path() / "data").string(),
                                         "--script", (dir.Path() / "script.txt").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(dump);
  const auto nodes = nlohmann::json::parse(in)["nodes"];
  for (int item = 1; item <= 18; ++item) {
    const std::string cell = "Canvas/Items/" + std::to_string(item);
    ASSERT_TRUE(nodes.contains(cell + "/picture")) << cell;
    EXPECT_EQ(nodes[cell + "/picture"]["texture"], std::to_string(item)) << cell;
    EXPECT_TRUE(nodes[cell + "/picture"]["active"].get<bool>()) << cell;
    EXPECT_FALSE(nodes[cell + "/name"]["text"].get<std::string>().empty()) << cell;
  }
}

}  // namespace
