// The single-instance accessor with one, none and two instances in the scene, and after
// the instance is gone.
#include "game/state/Singleton.h"

#include <gtest/gtest.h>

#include "game/state/GameStateFixture.h"
#include "platform/scene/Reflect.h"

namespace {

// A service with the base's own destruction handler; counts its wake-ups.
class ProbeService : public Singleton<ProbeService> {
  GRILLORY_BEHAVIOUR(ProbeService)
 public:
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

class SingletonTest : public GameStateFixture {
 protected:
  // Accessor state is kept per type and the base fixture resets only the GameManager one, so this
  // type needs its own reset.
  SingletonTest() { ProbeService::ResetForTests(); }
  ~SingletonTest() override {
    // The scene goes before the reset: destroying a bound service ends its accessor, and resetting
    // first would carry that ended state into the next test.
    scene.reset();
    ProbeService::ResetForTests();
  }

  ProbeService* AddService(const std::string& name) { return scene->CreateNode(name)->AddComponent<ProbeService>(); }
};

// Compared character for character, the odd spacing and spelling included, so this text and the
// accessor's have to change together.
const std::string tooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
    "might fix it.";
const std::string quitWarning =
    "[Singleton] Instance 'ProbeService' already destroyed on application quit. Won't create again - returning null.";

}  // namespace

GRILLORY_REGISTER(ProbeService, Behaviour) {}

TEST_F(SingletonTest, OneInSceneIsUsedAndReportedOnce) {
  ProbeService* service = AddService("Audio");
  // Drops whatever the setup logged, so the size check counts the accessor's own lines.
  log.Clear();

  EXPECT_EQ(ProbeService::Instance(), service);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, "[Singleton] Using instance already created: Audio");

  // The first call bound the instance, so the second must return it without reporting again.
  log.Clear();
  EXPECT_EQ(ProbeService::Instance(), service);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, NoneInSceneCreatesAnAwakeNodeThatSurvivesSceneLoads) {
  ProbeService* service = ProbeService::Instance();

  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->node().name, "(singleton) ProbeService");
  EXPECT_TRUE(service->node().activeInHierarchy());
  EXPECT_EQ(service->awakeCount, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Singleton] An instance of ProbeService is needed in the scene, so '(singleton) "
                           "ProbeService' was created with DontDestroyOnLoad."));

  Ref<ProbeService> kept(service);
  // The created node would be destroyed here, and the Ref turn false, if it were not marked to
  // persist.
  scene->UnloadAllButPersistent();
  EXPECT_TRUE(kept);
  log.Clear();
  EXPECT_EQ(ProbeService::Instance(), service);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, TwoInSceneLogTheErrorAndTheFirstIsUsedFromThenOn) {
  ProbeService* first = AddService("First");
  AddService("Second");
  log.Clear();

  EXPECT_EQ(ProbeService::Instance(), first);
  EXPECT_TRUE(log.Contains(LogLevel::Error, tooMany));
  // The error stands alone: the usual line about using an existing instance is not written as
  // well.
  EXPECT_EQ(log.Lines().size(), 1u);

  log.Clear();
  // Once bound, the accessor stays quiet although both services still exist.
  EXPECT_EQ(ProbeService::Instance(), first);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(scene->FindObjectsOfType<ProbeService>().size(), 2u) << "duplicates are left alone";
}

TEST_F(SingletonTest, AfterDestructionEveryCallWarnsAndReturnsNull) {
  ProbeService* service = AddService("Audio");
  ASSERT_EQ(ProbeService::Instance(), service);
  scene->DestroyImmediate(&service->node());
  // A new search would find this service, so the null results below show that the ended state
  // takes precedence over a live object.
  AddService("Another");  // an object of the type exists again
  log.Clear();

  // Called twice because this warning, unlike the report of a found instance, is repeated on each
  // call.
  for (int call = 0; call < 2; ++call) EXPECT_EQ(ProbeService::Instance(), nullptr);
  ASSERT_EQ(log.Lines().size(), 2u);
  for (const LogCapture::Line& line : log.Lines()) {
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_EQ(line.text, quitWarning);
  }
}
