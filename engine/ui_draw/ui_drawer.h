#pragma once
// Draws every active Canvas tree of the world with ImGui (screen canvases laid
// out by UiRect, world canvases and WorldLabels projected through the camera)
// and clicks Buttons under a mouse click, a touch or a gamepad/keyboard press.
// Call between ImGuiLayer::newFrame and render.
//
// What goes where:
//   - A screen Canvas lays its children out in the viewport: an element with a
//     UiRect is pinned by it (an axis of size 0 fits the content), one without
//     is stacked under its previous sibling inside its parent. Canvases draw in
//     sortingOrder, then scene order.
//   - A world Canvas hangs at its object's projected position, facing the
//     screen: its elements keep their offsets in the canvas' own plane (x
//     right, y up) at kWorldCanvasPixelsPerUnit pixels per unit, so a price
//     under a ring stays under it whatever the camera's pitch. Sizes are pixels
//     (UiRect.size, else the sprite's own size) at the UI scale. A worldSized
//     canvas is drawn as the camera shows its plane instead: its elements at
//     their projected points, its images at the projected size of their
//     pixels read as kWorldCanvasPixelsPerUnit per unit. Images and
//     Texts under no Canvas at all (floor outlines, the tutorial's arrows) and
//     WorldLabels hang at their own projected point. World UI draws below
//     screen UI, far before near: first its images (rings, icons, bars),
//     then what is set to stand between (the player over the rings it walks
//     on), then its texts and labels (prices stay readable over the player).
//     A world text never overlaps another or the screen's panels: canvas
//     texts (prices, hints) are placed first, then labels, nearest first;
//     one that would overlap is lifted a line or two, else left out.
//   - A Text on an object whose name holds "Money" gets a coin beside it, and
//     its drawn number counts up to a new, higher text (counting_text.h).
//   - An "arrow" Image whose object (or a child of it) has an arrow or cone
//     Shape is not drawn: the renderer shows that pointer in 3D.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/weak_ref.h"
#include "engine/ui_draw/counting_text.h"
#include "engine/ui_draw/ui_layout.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
class UiRect;
class World;
class WorldLabel;

// Pixels per unit of a world canvas' own plane, at UI scale 1.
inline constexpr float kWorldCanvasPixelsPerUnit = 55.0f;

class UiDrawer {
public:
    // `uiScale` is the player's setting: 1 draws the UI as at 1280 x 720, in
    // any viewport (larger windows get a proportionally larger UI).
    void draw(World& world, const Camera& camera, glm::vec2 viewportPixels, float uiScale);
    // Called while ImGui's lists are drawn, between the world's images and its
    // texts (with GL state of its own; ImGui's is set again after it).
    void setBetweenWorldLayers(void (*draw)(void*), void* data) {
        between_ = draw;
        betweenData_ = data;
    }
    // The screen boxes of this frame's world texts and labels as drawn, and of
    // the screen UI's panels, buttons and texts (the ones world texts keep
    // clear of, from the frame before).
    const std::vector<UiBox>& worldTextBoxes() const { return placedTexts_; }
    const std::vector<UiBox>& screenBoxes() const { return screenBoxesNow_; }
    // Told of each click before its handler runs (a session being recorded); null: nobody listens.
    void setClickTap(void (*tap)(void*, GameObject&), void* data) {
        clickTap_ = tap;
        clickTapData_ = data;
    }
    // A Button or a panel was under the pointer this frame.
    bool pointerOverUi() const { return pointerOverUi_; }
    // What the money counter of `object` drew last ("" if none): its text may be ahead of it.
    std::string_view drawnMoney(const GameObject& object) const;

private:
    // The UI components of one object that take part (enabled ones only).
    struct Parts {
        Canvas* canvas = nullptr;
        Image* image = nullptr;
        Text* text = nullptr;
        Button* button = nullptr;
        WorldLabel* label = nullptr;
        UiRect* rect = nullptr;
        bool hiddenCanvas = false; // a Canvas that is switched off
        bool any() const { return image || text; }
    };
    struct WorldItem {
        GameObject* object = nullptr;
        WorldLabel* label = nullptr;  // set: draw the label, not the object's image/text
        GameObject* canvas = nullptr; // the world canvas it belongs to, if any
        bool worldSized = false;      // that canvas is drawn at the camera's size of its plane
        float depth = 0.0f;
        int order = 0;
    };

    static Parts partsOf(GameObject& object);
    void collect(GameObject& object, int canvasSpace, GameObject* worldCanvas, bool worldSized);
    enum class WorldLayer { Images, Texts };
    void drawWorldItem(const WorldItem& item, WorldLayer layer);
    glm::vec2 worldItemPoint(const WorldItem& item) const;
    // Finds room for a world text's box: where it is or lifted a line or two;
    // false when every place is taken. The box is moved to the place found.
    bool placeWorldText(UiBox& box);
    // Screen pixels of one unit of a world canvas' own plane (its scale included).
    float projectedPixelsPerUnit(const Transform& canvas) const;
    void drawScreenChildren(GameObject& parent, const UiBox& inner);
    void drawScreenElement(GameObject& object, const Parts& parts, const UiBox& box);
    // A plain quad with nothing on it (a fade) covers its whole parent.
    static bool coversParent(GameObject& object, const Parts& parts);
    static bool hasStackedChildren(GameObject& object);
    glm::vec2 contentSize(GameObject& object, const Parts& parts, glm::vec2 parentSize);
    glm::vec2 textSize(GameObject& object, const Text& text, float wrapWidth);
    void drawTextIn(GameObject& object, const Text& text, const UiBox& box);
    void registerButton(GameObject& object, Button& button, const UiBox& box, bool& hovered, bool& pressed);
    void registerBlocker(GameObject& object, const UiBox& box);

    // One money counter's count-up, kept by its object's id.
    struct MoneyCounter {
        uint32_t object = 0;
        uint64_t lastDrawn = 0; // frame_ when it was last drawn
        CountingText counter;
    };
    CountingText& counterFor(const GameObject& object);

    bool pointerOverUi_ = false;
    MoneyCounter moneyCounters_[4];
    uint64_t frame_ = 0;
    float frameDelta_ = 0.0f;
    void (*between_)(void*) = nullptr;
    void* betweenData_ = nullptr;
    void (*clickTap_)(void*, GameObject&) = nullptr;
    void* clickTapData_ = nullptr;
    struct ScreenCanvas {
        Canvas* canvas = nullptr;
        int order = 0; // scene order, to break sortingOrder ties
    };
    std::vector<ScreenCanvas> screenCanvases_; // reused every frame
    std::vector<WorldItem> worldItems_;        // reused every frame
    std::vector<UiBox> placedTexts_;           // this frame's world texts, as placed
    std::vector<UiBox> screenBoxes_;           // the screen UI's boxes of the frame before
    std::vector<UiBox> screenBoxesNow_;        // and of this frame, as drawn

    // This frame's drawing state.
    ImDrawList* list_ = nullptr;
    ImFont* bold_ = nullptr;
    ImFont* regular_ = nullptr;
    const Camera* camera_ = nullptr;
    glm::vec2 viewport_{0.0f};
    float scale_ = 1.0f;
    float time_ = 0.0f;
    WeakRef<Button> clicked_; // its click may destroy other buttons before it runs
};

// The on-screen stick while the mouse or a touch drags: ring at `origin`, knob
// at `knob` (pixels, y down).
void drawTouchStick(glm::vec2 origin, glm::vec2 knob, float radius);

} // namespace engine
