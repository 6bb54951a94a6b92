/*
 * Tests LoadFormData, which runs a build function while the form and each component created under
 * it are marked as loading. It then calls Loaded on each of them in creation order, form first. A
 * shared journal records what each fake component does, so every test clears it first and compares
 * the whole sequence. A component freed during the build gets no Loaded, and a throw clears the
 * loading states without any Loaded. Components made after the build start out not loading, and
 * the last test checks that form resources are found by a name compared without regard to case.
 */
#include "framework/FormData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Exceptions.h"
#include "platform/kernel/Resources.h"

namespace wt {
namespace {

// Shared by every test in this file; it is global so the Loaded overrides can append to it without
// a pointer to the test.
std::vector<std::string> journal;

// A manager-like component: setting its name "loads" at once but "tells the windows" only when
// it is not loading, and again in Loaded.
class TFakeManager : public TComponent {
 public:
  using TComponent::TComponent;
  void SetSkinName(const std::string& name) {
    // Records whether csReading is set at the time of the call, which tells a build-time call from
    // a run-time one.
    journal.push_back("load " + name + (ComponentState().Contains(csReading) ? " (reading)" : ""));
    if (!Loading()) journal.push_back("tell windows");
  }

 protected:
  void Loaded() override {
    TComponent::Loaded();
    // The expected journal has "loaded manager", so Loading() is already false here, after
    // TComponent::Loaded has run.
    journal.push_back("loaded " + std::string(Loading() ? "still loading" : "manager"));
    journal.push_back("tell windows");
  }
};

class TRecorder : public TComponent {
 public:
  TRecorder(TComponent* owner, std::string id) : TComponent(owner), id_(std::move(id)) {}

 protected:
  void Loaded() override {
    TComponent::Loaded();
    journal.push_back("loaded " + id_);
  }

 private:
  std::string id_;
};

TEST(FormData, LoadingStateHoldsWhileBuildingAndLoadedFollowsInCreationOrder) {
  journal.clear();
  TRecorder form(nullptr, "form");
  TFakeManager* manager = nullptr;
  LoadFormData(&form, [&] {
    EXPECT_TRUE(form.Loading());
    new TRecorder(&form, "first");
    manager = new TFakeManager(&form);
    manager->SetSkinName("Dadidu (internal)");
    new TRecorder(&form, "last");
  });
  // During the build the manager's load is marked (reading) and tells no windows; its only tell
  // comes from its Loaded, which falls between first and last by creation order.
  EXPECT_EQ(journal, (std::vector<std::string>{"load Dadidu (internal) (reading)", "loaded form", "loaded first",
                                               "loaded manager", "tell windows", "loaded last"}));
  EXPECT_FALSE(form.Loading());
  EXPECT_FALSE(manager->ComponentState().Contains(csReading));
  journal.clear();
  manager->SetSkinName("Other");  // at run time: load and tell at once
  EXPECT_EQ(journal, (std::vector<std::string>{"load Other", "tell windows"}));
}

TEST(FormData, ComponentFreedDuringTheBuildIsSkipped) {
  journal.clear();
  TRecorder form(nullptr, "form");
  LoadFormData(&form, [&] {
    auto* doomed = new TRecorder(&form, "doomed");
    // Freed inside the build, so the expected journal holds only the form's Loaded.
    doomed->Free();
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded form"}));
}

TEST(FormData, AnErrorDuringTheBuildClearsTheStatesWithoutLoaded) {
  journal.clear();
  TRecorder form(nullptr, "form");
  TRecorder* child = nullptr;
  EXPECT_THROW(LoadFormData(&form,
                            [&] {
                              child = new TRecorder(&form, "child");
                              throw EReadError();
                            }),
               EReadError);
  // The throw leaves the journal empty because no Loaded ran, yet the child still ends up neither
  // loading nor reading.
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(form.Loading());
  EXPECT_FALSE(child->Loading());
  EXPECT_FALSE(child->ComponentState().Contains(csReading));
}

TEST(FormData, ComponentsCreatedAfterTheBuildAreNotLoading) {
  TRecorder form(nullptr, "form");
  LoadFormData(&form, [] {});
  auto* later = new TRecorder(&form, "later");
  EXPECT_FALSE(later->Loading());
}

TEST(FormData, ResourcesAreFoundWithoutRegardToCase) {
  static const std::byte bytes[] = {std::byte{'A'}, std::byte{'S'}, std::byte{'z'}, std::byte{'f'}};
  RegisterResource(u"TForm1_Skin", bytes);
  // The lookup name differs from the registered one only in case and must still find all 4 bytes.
  auto found = FindFormResource(u"tform1_SKIN");
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], 'A');
  EXPECT_TRUE(FindFormResource(u"missing").empty());
}

}  // namespace
}  // namespace wt
