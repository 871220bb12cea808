#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <initializer_list>
#include <vector>

#include "app/window/pause_menu.h"
#include "engine/ui_draw/imgui_layer.h"

namespace {

// Drives the menu through ImGui without a display: the font atlas is built
// in memory and the draw lists are never rendered. Input is the gamepad's
// navigation, as a player without a mouse has it.
class PauseMenuNavigation : public ::testing::Test {
protected:
    PauseMenu menu;
    Settings settings;
    bool changed = false;
    bool changedSeen = false;

    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
        io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    // One frame with these navigation inputs held.
    PauseMenu::Action frame(std::initializer_list<ImGuiNavInput_> held = {}) {
        ImGuiIO& io = ImGui::GetIO();
        for (float& input : io.NavInputs)
            input = 0.0f;
        for (ImGuiNavInput_ input : held)
            io.NavInputs[input] = 1.0f;
        ImGui::NewFrame();
        const PauseMenu::Action action = menu.draw(settings, changed);
        ImGui::Render();
        return action;
    }

    // Presses and releases a navigation input; the action of either frame.
    // changedSeen says whether either frame changed a setting.
    PauseMenu::Action press(ImGuiNavInput_ input) {
        PauseMenu::Action a = frame({input});
        changedSeen = changed;
        PauseMenu::Action b = frame();
        changedSeen = changedSeen || changed;
        return a != PauseMenu::Action::None ? a : b;
    }

    void openAndSettle() {
        menu.open();
        frame();
        frame();
    }

private:
    ImGuiContext* context_ = nullptr;
};

TEST_F(PauseMenuNavigation, OpensWithResumeFocusedSoOnePressResumes) {
    openAndSettle();
    EXPECT_EQ(press(ImGuiNavInput_Activate), PauseMenu::Action::Resume);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(frame(), PauseMenu::Action::None);
}

TEST_F(PauseMenuNavigation, QuitIsTwoStepsDown) {
    openAndSettle();
    EXPECT_EQ(press(ImGuiNavInput_DpadDown), PauseMenu::Action::None);
    EXPECT_EQ(press(ImGuiNavInput_DpadDown), PauseMenu::Action::None);
    EXPECT_EQ(press(ImGuiNavInput_Activate), PauseMenu::Action::Quit);
    EXPECT_FALSE(menu.isOpen());
}

TEST_F(PauseMenuNavigation, SettingsPageOpensOnVibrationAndATickAsksForASave) {
    openAndSettle();
    press(ImGuiNavInput_DpadDown);
    press(ImGuiNavInput_Activate); // Settings
    frame();
    EXPECT_TRUE(menu.isOpen());
    EXPECT_FALSE(menu.takeSaveRequest());

    ASSERT_TRUE(settings.vibration);
    press(ImGuiNavInput_Activate);
    EXPECT_FALSE(settings.vibration);
    EXPECT_TRUE(changedSeen);
    EXPECT_TRUE(menu.takeSaveRequest());
    EXPECT_FALSE(menu.takeSaveRequest()); // once per edit
}

TEST_F(PauseMenuNavigation, SliderTweakedByTheDpadChangesLiveAndAsksForASaveWhenLetGo) {
    openAndSettle();
    press(ImGuiNavInput_DpadDown);
    press(ImGuiNavInput_Activate); // Settings
    frame();
    press(ImGuiNavInput_DpadDown); // master volume
    press(ImGuiNavInput_Activate); // takes hold of the slider
    const float before = settings.masterVolume;
    press(ImGuiNavInput_DpadLeft);
    EXPECT_LT(settings.masterVolume, before);
    EXPECT_TRUE(changedSeen);
    EXPECT_FALSE(menu.takeSaveRequest()); // still held

    press(ImGuiNavInput_Cancel); // lets go
    EXPECT_TRUE(menu.takeSaveRequest());
    EXPECT_TRUE(menu.isOpen());
}

TEST_F(PauseMenuNavigation, ClosingWithAnEditInProgressStillAsksForASave) {
    openAndSettle();
    press(ImGuiNavInput_DpadDown);
    press(ImGuiNavInput_Activate); // Settings
    frame();
    press(ImGuiNavInput_DpadDown);
    press(ImGuiNavInput_Activate);
    press(ImGuiNavInput_DpadLeft);
    menu.close(); // Esc in the middle of the drag
    frame();
    EXPECT_TRUE(menu.takeSaveRequest());
}

TEST_F(PauseMenuNavigation, ReopeningStartsOnTheMainPageWithResumeFocused) {
    openAndSettle();
    press(ImGuiNavInput_DpadDown);
    press(ImGuiNavInput_Activate); // Settings
    menu.close();
    frame();
    frame();
    openAndSettle();
    EXPECT_EQ(press(ImGuiNavInput_Activate), PauseMenu::Action::Resume);
}

TEST_F(PauseMenuNavigation, ClosedMenuLeavesNoModalBehind) {
    openAndSettle();
    menu.close();
    frame();
    ImGui::NewFrame();
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    ImGui::Render();
}

// Esc (or Start) inside Settings goes back one page: the main page, with
// Resume focused; a second Esc closes the menu.
TEST_F(PauseMenuNavigation, EscInSettingsGoesBackToTheMainPageThenCloses) {
    openAndSettle();
    press(ImGuiNavInput_DpadDown);
    press(ImGuiNavInput_Activate); // Settings
    frame();
    menu.back();
    frame();
    EXPECT_TRUE(menu.isOpen()) << "the menu stays, on its main page";
    menu.back();
    frame();
    EXPECT_FALSE(menu.isOpen());

    openAndSettle();
    press(ImGuiNavInput_DpadDown);
    press(ImGuiNavInput_Activate); // Settings
    frame();
    menu.back();
    frame();
    EXPECT_EQ(press(ImGuiNavInput_Activate), PauseMenu::Action::Resume) << "back on Resume";
}

// A keyboard player presses Enter on the focused button, as on any menu.
TEST_F(PauseMenuNavigation, EnterPressesTheFocusedButton) {
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    constexpr int kEnterKey = 40; // the platform's key code, as its backend maps it
    io.KeyMap[ImGuiKey_Enter] = kEnterKey;
    io.KeyMap[ImGuiKey_Space] = 44; // keyboard navigation wants it mapped
    openAndSettle();
    auto frameWithEnter = [&](bool down) {
        for (float& input : io.NavInputs)
            input = 0.0f;
        io.KeysDown[kEnterKey] = down;
        engine::enterActivatesButtons(io);
        ImGui::NewFrame();
        const PauseMenu::Action action = menu.draw(settings, changed);
        ImGui::Render();
        return action;
    };
    PauseMenu::Action a = frameWithEnter(true);
    PauseMenu::Action b = frameWithEnter(false);
    EXPECT_EQ(a != PauseMenu::Action::None ? a : b, PauseMenu::Action::Resume);
    EXPECT_FALSE(menu.isOpen());
}

// At large UI scales the settings page keeps clear of the HUD's top band (the
// money counter) and of as much at the bottom, its text shrunk to fit.
TEST_F(PauseMenuNavigation, TheSettingsPageStaysClearOfTheHudAtLargeUiScales) {
    for (float scale : {1.0f, 1.6f, 2.0f}) {
        settings.uiScale = scale;
        openAndSettle();
        press(ImGuiNavInput_DpadDown);
        press(ImGuiNavInput_Activate); // Settings
        for (int i = 0; i < 4; ++i)
            frame();
        ImGuiWindow* window = ImGui::FindWindowByName("Paused");
        ASSERT_NE(window, nullptr);
        const float band = PauseMenu::kHudBandPixels * scale;
        EXPECT_GE(window->Pos.y, band - 1.0f) << "the page covers the HUD at UI scale " << scale;
        EXPECT_LE(window->Pos.y + window->Size.y, 720.0f - band + 1.0f) << "at UI scale " << scale;
        menu.close();
        frame();
    }
}

} // namespace
