// The store in memory and the store on a real file are the one cache over two storages: the
// same calls give the same answers and the same listing, typing rule included.
#include "platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

namespace {

std::string Listed(PreferenceStore& store) {
  std::string text;
  for (const PreferenceStore::Entry& entry : store.List())
    text += entry.key + (entry.isInteger ? "=" : "=\"") + entry.value + (entry.isInteger ? " " : "\" ");
  return text;
}

// What a store answers to a run of calls that meets every part of the typing rule.
std::vector<std::string> Answers(PreferenceStore& store) {
  std::vector<std::string> answers;
  store.SetInt("TotalDaysCount", 4);
  store.SetString("VAOpened", "2027-01-03 04:05:06");
  answers.push_back(std::to_string(store.GetInt("TotalDaysCount", 1)));
  answers.push_back(store.GetString("TotalDaysCount", "read as text: the default"));
  answers.push_back(std::to_string(store.GetInt("VAOpened", -1)));
  answers.push_back(store.HasKey("VAOpened") ? "has VAOpened" : "no VAOpened");
  store.SetString("TotalDaysCount", "now text");
  answers.push_back(std::to_string(store.GetInt("TotalDaysCount", -2)) + " " + store.GetString("TotalDaysCount"));
  answers.push_back(Listed(store));
  store.DeleteKey("VAOpened");
  answers.push_back(store.HasKey("VAOpened") ? "has VAOpened" : "no VAOpened");
  store.DeleteAll();
  answers.push_back(Listed(store));
  store.SetInt("PlayerScore", -3);
  answers.push_back(Listed(store));
  return answers;
}

TEST(MemoryPreferenceStore, AnswersAsTheStoreOnAFileDoes) {
  TempDirectory dir;
  SqlitePreferenceStore file(dir.Path() / "prefs.db", [](const std::string&) {});
  MemoryPreferenceStore memory;
  const std::vector<std::string> onFile = Answers(file);
  EXPECT_EQ(Answers(memory), onFile);
  EXPECT_EQ(onFile[1], "read as text: the default");
  EXPECT_EQ(onFile[8], "PlayerScore=-3 ");
  EXPECT_FALSE(memory.HasWaitingChanges());
}

}  // namespace
