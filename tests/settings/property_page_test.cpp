// The page protocol of the base class: loading on activation, saving on leaving after a change,
// and the reload that an apply skips once.
#include <gmock/gmock.h>

#include "settings/property_page.h"
#include "support/fake_page_site.h"

namespace {

using ::testing::ElementsAre;

// A page with one edit (id 10) and a log of what the protocol did.
class CountingPage : public CVexaPropertyPage {
public:
    CountingPage() : CVexaPropertyPage(1) {}
    void LoadFromElement() override {
        log.push_back("load");
        value = stored;
    }
    void SaveToElement() override {
        log.push_back("save");
        stored = value;
    }
    // One routine serves both directions: on activation it carries value into control 10, on
    // leaving it carries the typed text back before SaveToElement runs. That is why a test can
    // look for "typed" in stored.
    void DoDataExchange(DataExchange& exchange) override { exchange.Text(10, value); }

    std::vector<std::string> log;
    std::string value;
    std::string stored = "stored";
};

class PropertyPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.AttachPage(&site);
        page.OnInitDialog();
    }
    CountingPage page;
    FakePageSite site{10};
};

// Nothing here calls OnModify, so leaving the page must not save and applying must not reach the
// site. The single "load" in the log comes from the activation.
TEST_F(PropertyPageTest, AnUnchangedPageIsNeitherSavedNorApplied) {
    EXPECT_TRUE(page.OnSetActive());
    EXPECT_EQ(site.controls.Text(10), "stored");
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_TRUE(page.OnApply());
    EXPECT_THAT(page.log, ElementsAre("load"));
    EXPECT_EQ(site.applied, 0);
    EXPECT_FALSE(site.modified);
}

TEST_F(PropertyPageTest, AChangedPageSavesOnLeavingAndTellsTheSheetOnApply) {
    page.OnSetActive();
    site.controls.SetText(10, "typed");
    page.OnModify();
    EXPECT_TRUE(site.modified);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.stored, "typed");
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(site.applied, 1);
    // Saving goes on for as long as the page lives.
    page.OnSetActive();
    // This save happens although no second OnModify came. The second OnSetActive adds no "load",
    // because the apply before it used up that reload.
    page.OnKillActive();
    EXPECT_THAT(page.log, ElementsAre("load", "save", "save"));
}

TEST_F(PropertyPageTest, AfterAnApplyTheNextActivationKeepsTheControlsOnce) {
    page.OnSetActive();
    site.controls.SetText(10, "typed");
    page.OnModify();
    page.OnKillActive();
    page.OnApply();
    // The control and the stored text are made to differ, so the text seen after an activation
    // tells its source: "shown" means the controls were kept, "changed behind" means the page
    // loaded again.
    site.controls.SetText(10, "shown");
    page.stored = "changed behind";
    page.OnSetActive();  // skips its reload
    EXPECT_EQ(site.controls.Text(10), "shown");
    page.OnSetActive();  // reloads
    EXPECT_EQ(site.controls.Text(10), "changed behind");
    EXPECT_THAT(page.log, ElementsAre("load", "save", "load"));
}

// The fake site has control 10 and no control 99. Setters on 99 must return quietly, and the combo
// query answers -1, which is no valid index.
TEST_F(PropertyPageTest, ControlOperationsLeaveMissingControlsAlone) {
    page.SetComboSelection(99, 1);
    page.SetItemText(99, "x");
    page.EnableItem(99, false);
    page.MoveCaretToEnd(99, 3);
    EXPECT_EQ(page.GetComboSelection(99), -1);
    page.MoveCaretToEnd(10, 4);
    EXPECT_EQ(site.controls.Caret(10), 4);
}

TEST_F(PropertyPageTest, ABadDefineCharacterIsRemovedAndShownOnce) {
    std::vector<std::string> messages;
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        messages.push_back(request.text);
        return platform::DialogAnswer{};
    });
    page.value = "A1 B";
    std::string text = "A=1 B-";
    EXPECT_FALSE(page.CheckSymbolText(text));
    EXPECT_EQ(text, "A1 B");
    EXPECT_EQ(site.controls.Text(10), "A1 B");  // the members went back into the controls
    EXPECT_TRUE(page.CheckSymbolText(text));
    platform::SetDialogHook(nullptr);
    EXPECT_THAT(messages, ElementsAre("输出错误!!!\r\n应该使用如下格式输入：USE_CLK _PLLCON "
                                      "E234\r\n不能输入的字符：= -"));
}

}  // namespace
