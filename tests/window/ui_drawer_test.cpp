#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/shape/shape.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_label.h"
#include "engine/ui_draw/imgui_layer.h"
#include "engine/ui_draw/ui_drawer.h"

namespace {

using engine::GameObject;
using engine::UiAnchor;

// ImGui without a window: a built font atlas and a display size are all it needs.
class UiDrawerTest : public ::testing::Test {
protected:
    UiDrawerTest() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {1280, 720};
        io.DeltaTime = 1.0f / 60.0f;
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        io.KeyMap[ImGuiKey_Space] = 0; // what a platform backend maps; navigation asks for it
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        camera.transform().setPosition({0, 20, -10});
        camera.transform().setEulerAngles({60, 0, 0});
    }
    ~UiDrawerTest() override { ImGui::DestroyContext(); }

    // One frame with the pointer at `mouse`, the left button held or not.
    void frame(glm::vec2 mouse, bool down = false, float scale = 1.0f) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {mouse.x, mouse.y};
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        drawer.draw(world, camera, viewport, scale);
        ImGui::Render();
    }
    void click(glm::vec2 at, float scale = 1.0f) {
        frame(at, false, scale);
        frame(at, true, scale);
        frame(at, false, scale);
    }

    GameObject& canvas(const char* name) {
        GameObject& o = world.createObject(name);
        o.addComponent<engine::Canvas>();
        return o;
    }
    engine::Button& button(GameObject& parent, const char* name, int& clicks) {
        GameObject& o = world.createObject(name, &parent);
        o.addComponent<engine::Image>().sprite = "icon_switch";
        auto& b = o.addComponent<engine::Button>();
        b.onClick.add(&clicks, [&clicks] { ++clicks; });
        return b;
    }
    engine::UiRect& rect(GameObject& o, UiAnchor anchor, glm::vec2 offset, glm::vec2 size) {
        auto& r = o.addComponent<engine::UiRect>();
        r.anchor = anchor;
        r.offset = offset;
        r.size = size;
        return r;
    }

    // The box around everything drawn behind the windows this frame.
    static ImVec4 drawnBounds() {
        ImDrawData* data = ImGui::GetDrawData();
        ImVec4 b{1e9f, 1e9f, -1e9f, -1e9f};
        for (int l = 0; l < data->CmdListsCount; ++l)
            for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
                b.x = std::min(b.x, v.pos.x);
                b.y = std::min(b.y, v.pos.y);
                b.z = std::max(b.z, v.pos.x);
                b.w = std::max(b.w, v.pos.y);
            }
        return b;
    }

    const glm::vec2 viewport{1280, 720};
    engine::World world;
    engine::Camera& camera = world.createObject("Camera").addComponent<engine::Camera>();
    engine::UiDrawer drawer;
};

TEST_F(UiDrawerTest, AClickOnAButtonsRectClicksItOnceAndAClickBesideItDoesNot) {
    GameObject& hud = canvas("HUD");
    int clicks = 0;
    engine::Button& b = button(hud, "Switch", clicks);
    // 80 x 80 at scale 1, 20 px in from the top-right corner; drawn at scale 1.5.
    rect(b.gameObject(), UiAnchor::TopRight, {-20, 20}, {80, 80});
    const float s = 1.5f;
    glm::vec2 inside{1280 - 30 - 60, 30 + 60};

    click({1280 - 30 - 130, 90}, s); // left of it
    EXPECT_EQ(clicks, 0);
    click(inside, s);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(drawer.pointerOverUi());

    frame({640, 360}, false, s);
    EXPECT_FALSE(drawer.pointerOverUi());

    b.interactable = false;
    click(inside, s);
    EXPECT_EQ(clicks, 1);
    b.interactable = true;
    b.gameObject().setActive(false);
    click(inside, s);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawerTest, ChildrenWithoutARectStackInsideTheirPanelAndTheRightOneIsClicked) {
    GameObject& hud = canvas("HUD");
    GameObject& panel = world.createObject("Panel", &hud);
    auto& panelImage = panel.addComponent<engine::Image>();
    panelImage.sprite = "panel";
    panelImage.color = {0, 0, 0, 0.7f};
    rect(panel, UiAnchor::Center, {0, 0}, {300, 0}); // height fits the rows
    int first = 0, second = 0;
    for (auto [name, count] : {std::pair<const char*, int*>{"Salon1", &first}, {"Salon2", &second}}) {
        GameObject& row = world.createObject(name, &panel);
        auto& text = row.addComponent<engine::Text>();
        text.text = name;
        text.fontSize = 28;
        row.addComponent<engine::Button>().onClick.add(count, [count] { ++*count; });
    }

    frame({640, 360});
    ImVec4 bounds = drawnBounds();
    float top = bounds.y, bottom = bounds.w;
    ASSERT_LT(top, 360.0f);
    ASSERT_GT(bottom, 360.0f);

    // The upper quarter of the panel is the first row, the lower quarter the second.
    click({640, top + (bottom - top) * 0.3f});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    click({640, top + (bottom - top) * 0.7f});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // The panel's padding is not a button but still keeps the pointer off the game.
    frame({640, top + 3.0f});
    EXPECT_TRUE(drawer.pointerOverUi());
    click({640, top + 3.0f});
    EXPECT_EQ(first + second, 2);
}

TEST_F(UiDrawerTest, ALongLineWrapsInsideItsBannerAndTheBannerGrowsToHoldIt) {
    GameObject& ui = canvas("UI");
    GameObject& banner = world.createObject("Dialogue", &ui);
    auto& panel = banner.addComponent<engine::Image>();
    panel.sprite = "panel";
    panel.color = {0, 0, 0, 0.6f};
    rect(banner, UiAnchor::Top, {0, 80}, {400, 80});
    GameObject& line = world.createObject("Line", &banner);
    auto& text = line.addComponent<engine::Text>();
    text.fontSize = 30;

    text.text = "Short";
    frame({-1, -1});
    ImVec4 b = drawnBounds();
    EXPECT_NEAR(b.x, 440.0f, 1.0f); // centred under the top edge, 80 down
    EXPECT_NEAR(b.z, 840.0f, 1.0f);
    EXPECT_NEAR(b.y, 80.0f, 1.5f); // the frame's anti-aliased edge
    EXPECT_NEAR(b.w, 160.0f, 1.5f);

    text.text = "Take the kit from the storage room to the chair and give the haircut";
    frame({-1, -1});
    b = drawnBounds();
    EXPECT_NEAR(b.x, 440.0f, 1.5f) << "the text ran out of its banner";
    EXPECT_NEAR(b.z, 840.0f, 1.5f) << "the text ran out of its banner";
    EXPECT_NEAR(b.y, 80.0f, 1.5f) << "the banner's top moved";
    EXPECT_GT(b.w, 160.0f + 30.0f) << "the banner did not grow for the wrapped lines";
}

TEST_F(UiDrawerTest, OverlappingButtonsGiveTheClickToTheOneDrawnOnTop) {
    // The canvas made first sorts above the other one.
    GameObject& top = canvas("Popup");
    top.getComponent<engine::Canvas>()->sortingOrder = 5;
    GameObject& bottom = canvas("HUD");
    int topClicks = 0, bottomClicks = 0, panelChildClicks = 0;
    rect(button(bottom, "Under", bottomClicks).gameObject(), UiAnchor::Center, {0, 0}, {200, 200});
    rect(button(top, "Over", topClicks).gameObject(), UiAnchor::Center, {0, 0}, {100, 100});
    // A panel over the lower button's edge holds its own button.
    GameObject& panel = world.createObject("Panel", &top);
    panel.addComponent<engine::Image>().sprite = "panel";
    rect(panel, UiAnchor::Center, {150, 0}, {120, 120});
    rect(button(panel, "OnPanel", panelChildClicks).gameObject(), UiAnchor::Center, {0, 0}, {40, 40});

    click({640, 360});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
    click({640 - 80, 360}); // only the lower one is there
    EXPECT_EQ(bottomClicks, 1);
    click({640 + 150, 360}); // the panel's button, over the panel
    EXPECT_EQ(panelChildClicks, 1);
    click({640 + 95, 360}); // the panel's bare edge, over the lower button
    EXPECT_EQ(bottomClicks, 1);
    EXPECT_EQ(topClicks + panelChildClicks, 2);
    EXPECT_TRUE(drawer.pointerOverUi());
}

TEST_F(UiDrawerTest, ThePointerBelongsToTheUiOnlyOverItsButtonsPanelsAndWindows) {
    GameObject& hud = canvas("HUD");
    int clicks = 0;
    rect(button(hud, "Switch", clicks).gameObject(), UiAnchor::TopRight, {0, 0}, {100, 100});
    GameObject& panel = world.createObject("Panel", &hud);
    panel.addComponent<engine::Image>().sprite = "panel";
    rect(panel, UiAnchor::BottomLeft, {0, 0}, {100, 100});
    // Another ImGui window (a menu) in the middle of the screen.
    auto frameWithMenu = [&](glm::vec2 mouse) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {mouse.x, mouse.y};
        ImGui::NewFrame();
        drawer.draw(world, camera, viewport, 1.0f);
        ImGui::SetNextWindowPos({600, 340});
        ImGui::SetNextWindowSize({80, 40});
        ImGui::Begin("Menu", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::End();
        ImGui::Render();
    };
    struct Case {
        glm::vec2 at;
        bool ui;
        const char* what;
    } cases[] = {{{300, 300}, false, "the bare game"},
                 {{1230, 50}, true, "a button"},
                 {{50, 670}, true, "a panel"},
                 {{640, 360}, true, "another window"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frameWithMenu(c.at);
        frameWithMenu(c.at); // hovering settles over a frame
        EXPECT_EQ(engine::uiWantsPointer(), c.ui);
    }
    // The menu, shown last, holds the keys; once it is gone the focus goes
    // back to the game's buttons, and the arrow keys move the player again.
    EXPECT_TRUE(engine::uiWantsKeyboard());
    frame({300, 300});
    frame({300, 300});
    EXPECT_FALSE(engine::uiWantsKeyboard());
}

TEST_F(UiDrawerTest, NavigationReachesAndActivatesAButton) {
    GameObject& hud = canvas("HUD");
    int clicks = 0;
    engine::Button& b = button(hud, "Switch", clicks);
    rect(b.gameObject(), UiAnchor::Center, {0, 0}, {80, 80});
    ImGuiIO& io = ImGui::GetIO();
    // Down (arrow key or d-pad) brings the navigation cursor onto the only button, activate (space or A)
    // clicks it.
    for (int key : {ImGuiNavInput_DpadDown, ImGuiNavInput_Activate}) {
        frame({-1, -1});
        io.NavInputs[key] = 1.0f;
        frame({-1, -1});
        io.NavInputs[key] = 0.0f;
        frame({-1, -1});
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawerTest, AClickHandlerThatHidesItsPanelRunsOnceAfterTheFrame) {
    GameObject& hud = canvas("HUD");
    GameObject& panel = world.createObject("Panel", &hud);
    panel.addComponent<engine::Image>().sprite = "panel";
    rect(panel, UiAnchor::Center, {0, 0}, {200, 200});
    int clicks = 0;
    engine::Button& b = button(panel, "Close", clicks);
    rect(b.gameObject(), UiAnchor::Center, {0, 0}, {80, 80});
    b.onClick.add(&panel, [&panel] { panel.setActive(false); });
    click({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel.activeSelf());
    frame({640, 360});
    EXPECT_FALSE(drawer.pointerOverUi());
}

TEST_F(UiDrawerTest, WorldLabelsAndWorldCanvasesHangAtTheirProjectedPoint) {
    const glm::vec3 spot{4, 0, 6};
    glm::vec3 screen = camera.worldToScreen(spot, viewport);
    glm::vec2 expected{screen.x, viewport.y - screen.y};

    struct Case {
        const char* name;
        void (*build)(engine::World&, glm::vec3);
    } cases[] = {
        {"label",
         [](engine::World& w, glm::vec3 at) {
             GameObject& o = w.createObject("Sign");
             o.transform().setPosition(at - glm::vec3(0, 2, 0));
             o.addComponent<engine::WorldLabel>().text = "Storage"; // default offset: 2 up
         }},
        {"world canvas",
         [](engine::World& w, glm::vec3 at) {
             GameObject& c = w.createObject("Status");
             c.transform().setPosition(at);
             c.addComponent<engine::Canvas>().space = engine::CanvasSpace::World;
             GameObject& ring = w.createObject("Ring", &c);
             ring.addComponent<engine::Image>().sprite = "ring";
         }},
        {"loose image",
         [](engine::World& w, glm::vec3 at) {
             GameObject& o = w.createObject("Outline");
             o.transform().setPosition(at);
             o.addComponent<engine::Image>().sprite = "outline";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.destroyAllObjects();
        auto& cam = world.createObject("Camera").addComponent<engine::Camera>();
        cam.transform().setPosition({0, 20, -10});
        cam.transform().setEulerAngles({60, 0, 0});
        c.build(world, spot);
        ImGui::NewFrame();
        drawer.draw(world, cam, viewport, 1.0f);
        ImGui::Render();
        ImVec4 b = drawnBounds();
        ASSERT_LT(b.x, b.z) << "nothing drawn";
        EXPECT_NEAR((b.x + b.z) * 0.5f, expected.x, 3.0f);
        EXPECT_NEAR((b.y + b.w) * 0.5f, expected.y, 6.0f); // a text centres its line, not its ink
        EXPECT_LT(b.z - b.x, 200.0f);                      // a label, not the screen
    }
}

// A world-sized canvas lies on the floor as the camera shows it: a ring sized
// to its patch covers the patch at any zoom and grows with its object's scale,
// where a plain world canvas keeps the ring's pixel size.
TEST_F(UiDrawerTest, AWorldSizedCanvasDrawsItsRingAtTheSizeOfItsPlane) {
    struct Case {
        const char* name;
        bool worldSized;
        float zoom;  // the camera's orthographic half height
        float scale; // of the ring's object
        float units; // expected width on the floor, 0: its pixel size
    } cases[] = {
        {"plain canvas", false, 14.0f, 1.0f, 0.0f},
        {"world sized", true, 14.0f, 1.0f, 2.4f},
        {"world sized, zoomed in", true, 8.0f, 1.0f, 2.4f},
        {"world sized, swollen", true, 14.0f, 1.25f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.destroyAllObjects();
        auto& cam = world.createObject("Camera").addComponent<engine::Camera>();
        cam.orthographic = true;
        cam.orthographicSize = c.zoom;
        cam.transform().setPosition({0, 30, -14});
        cam.transform().setEulerAngles({65, 0, 0});
        GameObject& area = world.createObject("Area");
        area.transform().setLocalScale(glm::vec3(c.scale));
        GameObject& canvasObject = world.createObject("Canvas", &area);
        canvasObject.transform().setLocalEulerAngles({90, 0, 0});
        auto& canvasComponent = canvasObject.addComponent<engine::Canvas>();
        canvasComponent.space = engine::CanvasSpace::World;
        canvasComponent.worldSized = c.worldSized;
        GameObject& ring = world.createObject("Ring", &canvasObject);
        ring.addComponent<engine::Image>().sprite = "ring";
        rect(ring, UiAnchor::Center, {0, 0}, glm::vec2(2.4f * engine::kWorldCanvasPixelsPerUnit));

        ImGui::NewFrame();
        drawer.draw(world, cam, viewport, 1.0f);
        ImGui::Render();
        ImVec4 b = drawnBounds();
        ASSERT_LT(b.x, b.z) << "nothing drawn";
        const float expected = c.units > 0.0f ? cam.worldToScreen({c.units * 0.5f, 0, 0}, viewport).x -
                                                    cam.worldToScreen({-c.units * 0.5f, 0, 0}, viewport).x
                                              : 2.4f * engine::kWorldCanvasPixelsPerUnit;
        // The track is drawn a pixel or two beyond the ring's box.
        EXPECT_NEAR(b.z - b.x, expected, 4.0f);
    }
}

TEST_F(UiDrawerTest, HiddenAndEmptyUiDrawsNothing) {
    GameObject& hud = canvas("HUD");
    GameObject& text = world.createObject("MoneyText", &hud);
    text.addComponent<engine::Text>().text = "";
    GameObject& faded = world.createObject("Fade", &hud);
    faded.addComponent<engine::Image>().color = {0, 0, 0, 1};
    faded.setActive(false);
    GameObject& switchedOff = canvas("Popup");
    switchedOff.getComponent<engine::Canvas>()->setEnabled(false);
    GameObject& popupText = world.createObject("Title", &switchedOff);
    popupText.addComponent<engine::Text>().text = "Hidden with its canvas";
    GameObject& off = world.createObject("Off");
    off.addComponent<engine::WorldLabel>().text = "Hidden";
    off.setActive(false);
    frame({640, 360});
    ImVec4 b = drawnBounds();
    EXPECT_GT(b.x, b.z) << "something was drawn";

    // Shown, the fade covers the whole screen.
    faded.setActive(true);
    frame({640, 360});
    b = drawnBounds();
    EXPECT_LE(b.x, 0.0f);
    EXPECT_LE(b.y, 0.0f);
    EXPECT_GE(b.z, 1280.0f);
    EXPECT_GE(b.w, 720.0f);
}

TEST_F(UiDrawerTest, AnArrowTheSceneModelsIn3DIsNotDrawnFlatAsWell) {
    GameObject& step = world.createObject("Step0");
    step.transform().setPosition({2, 2.5f, 4});
    step.addComponent<engine::Image>().sprite = "arrow";
    frame({-1, -1});
    ImVec4 b = drawnBounds();
    EXPECT_LT(b.x, b.z) << "the flat arrow is missing";

    GameObject& pointer = world.createObject("Pointer", &step);
    pointer.addComponent<engine::Shape>().kind = engine::ShapeKind::Arrow;
    frame({-1, -1});
    b = drawnBounds();
    EXPECT_GT(b.x, b.z) << "drawn twice: flat and in 3D";

    pointer.setActive(false);
    frame({-1, -1});
    b = drawnBounds();
    EXPECT_LT(b.x, b.z) << "a hidden 3D pointer leaves no pointer at all";
}

// The money counter fits its content: at any UI scale its digits stay on one
// line (a box measured to the text's width must not wrap it by a rounding).
TEST_F(UiDrawerTest, TheMoneyCounterStaysOnOneLineAtEveryUiScale) {
    GameObject& hud = canvas("HUD");
    GameObject& money = world.createObject("MoneyText", &hud);
    auto& text = money.addComponent<engine::Text>();
    text.fontSize = 32;
    rect(money, UiAnchor::TopLeft, {24, 20}, {0, 0});
    for (const char* shown : {"0", "100.0 K", "2.5 K", "12345", "999.9 M"}) {
        text.text = shown;
        for (float scale : {0.75f, 0.9f, 0.98f, 1.0f, 1.05f, 1.25f, 1.33f, 1.5f, 1.6f, 1.75f, 1.9f, 2.0f}) {
            frame({-1, -1}, false, scale);
            const ImVec4 b = drawnBounds();
            EXPECT_LT(b.w - b.y, 32.0f * scale * 1.7f) << "\"" << shown << "\" wraps at UI scale " << scale;
        }
    }
}

// Two labels at one spot: the second is lifted clear of the first; a label
// under a screen panel is left out rather than drawn through it.
TEST_F(UiDrawerTest, WorldLabelsAreLiftedClearOfEachOtherAndLeftOutUnderPanels) {
    GameObject& a = world.createObject("A");
    a.addComponent<engine::WorldLabel>().text = "Reception";
    GameObject& b = world.createObject("B");
    b.addComponent<engine::WorldLabel>().text = "No Seat";
    frame({-1, -1});
    frame({-1, -1});
    std::vector<engine::UiBox> boxes = drawer.worldTextBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_LE(boxes[1].max.y, boxes[0].min.y + 0.01f) << "the second label sits over the first";

    GameObject& ui = canvas("UI");
    GameObject& panel = world.createObject("Panel", &ui);
    panel.addComponent<engine::Image>().sprite = "panel";
    rect(panel, UiAnchor::Center, {0, 0}, {1280, 720});
    frame({-1, -1});
    frame({-1, -1});
    EXPECT_TRUE(drawer.worldTextBoxes().empty()) << "labels drawn under a panel";
}

// "No Seat" keeps its words and gains its sign on their left: only while the
// text reads what the sign is for.
TEST_F(UiDrawerTest, ATextGainsItsSignWhileItReadsWhatTheSignIsFor) {
    GameObject& sign = world.createObject("Sign");
    sign.addComponent<engine::Canvas>().space = engine::CanvasSpace::World;
    GameObject& demand = world.createObject("Demand", &sign);
    auto& text = demand.addComponent<engine::Text>();
    text.sign = "icon_noseat";
    text.signWhen = "No Seat";
    text.text = "1";
    frame({-1, -1});
    ASSERT_EQ(drawer.worldTextBoxes().size(), 1u);
    const float plain = drawer.worldTextBoxes()[0].size().x;
    text.text = "No Seat";
    frame({-1, -1});
    ASSERT_EQ(drawer.worldTextBoxes().size(), 1u);
    const engine::UiBox withSign = drawer.worldTextBoxes()[0];
    text.sign.clear();
    frame({-1, -1});
    const engine::UiBox words = drawer.worldTextBoxes()[0];
    EXPECT_GT(withSign.size().x, words.size().x + 20.0f) << "no room for the sign";
    EXPECT_LT(withSign.min.x, words.min.x) << "the sign is not on the left";
    EXPECT_GT(words.size().x, plain) << "the words are still drawn";
}

} // namespace
