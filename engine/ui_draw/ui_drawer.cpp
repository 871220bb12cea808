/*
 * Finds the UI in the object tree each frame and paints it through ImGui. draw has collect split
 * it into screen canvases and world items, paints world images from far to near, queues the
 * optional callback, then places world texts where they do not overlap. Screen canvases follow
 * inside one invisible window: contentSize measures from the leaves up, while drawScreenChildren
 * and drawScreenElement call each other to place and paint from the top down. The helpers read the
 * camera, fonts and scale that draw stores first, so they work only within it. A click waits until
 * the walk is over.
 */
#include "engine/ui_draw/ui_drawer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/shape/shape.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_label.h"
#include "engine/ui_draw/counting_text.h"
#include "engine/ui_draw/sprite_painter.h"
#include "engine/ui_draw/ui_fonts.h"

namespace engine {

namespace {

constexpr int kNoCanvas = -1;
constexpr float kPad = 12.0f;      // inside panels, px at scale 1
constexpr float kGap = 6.0f;       // between stacked rows
constexpr float kTextPadX = 10.0f; // around a text's own box
constexpr float kTextPadY = 4.0f;
constexpr float kArrowLift = 30.0f; // px between an arrow's tip and its spot

ImVec2 iv(glm::vec2 v) {
    return {v.x, v.y};
}

// The scene may model a tutorial pointer in 3D on the arrow's object or a
// child of it; the flat arrow then stays away so the player sees one pointer.
bool hasModelledPointer(const GameObject& object) {
    // Looks at one object's own components. A disabled shape does not count, so switching the
    // model off brings the flat arrow back.
    auto pointer = [](const GameObject& o) {
        for (const auto& c : o.components())
            if (auto* shape = dynamic_cast<const Shape*>(c.get()))
                if (shape->enabled() && (shape->kind == ShapeKind::Arrow || shape->kind == ShapeKind::Cone))
                    return true;
        return false;
    };
    if (pointer(object)) return true;
    // Goes one level down only: a pointer modelled on a grandchild is not found.
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeInHierarchy() && pointer(child->gameObject())) return true;
    return false;
}

// A floor outline the renderer draws as the object's own shape.
bool hasFloorShape(const GameObject& object) {
    // When this is true, drawWorldItem leaves out the flat image of an object that is under no
    // canvas, so the outline is not drawn twice.
    for (const auto& c : object.components())
        if (auto* shape = dynamic_cast<const Shape*>(c.get()))
            if (shape->enabled() && shape->tintByImage) return true;
    return false;
}

// The width of the dark outline paintText draws round a text of `size`.
float outlineOf(float size) {
    // Has to stay equal to the offset paintText uses, or the boxes that keep world texts apart
    // would no longer match what is drawn.
    return std::max(1.0f, size / 14.0f);
}

// What a text drawn at `pos` covers, its outline included.
UiBox textBox(glm::vec2 pos, glm::vec2 extent, float size) {
    // For size 28 the outline is 2 px, so the box grows by 2 px to the left, right and top and by
    // 4 px at the bottom.
    const float o = outlineOf(size);
    return {pos - glm::vec2(o), pos + extent + glm::vec2(o, 2.0f * o)};
}

bool isMoney(const GameObject& object) {
    // The object's name is what switches on the coin, the dark pill and the counting. Any name
    // containing this word counts, with the same capital letter.
    return object.name().find("Money") != std::string::npos;
}

// Long lines read better in the regular face; short labels and numbers in bold.
bool isLongText(std::string_view text) {
    // Counts bytes, not letters, so text with multi-byte UTF-8 characters reaches the limit
    // sooner. 24 bytes are still bold, 25 are regular.
    return text.size() > 24;
}

} // namespace

// Gathers an object's UI components in one pass. The first enabled one of each type wins and later
// ones are ignored. The result holds plain pointers into the object, so it is made afresh where
// needed and not kept across frames.
UiDrawer::Parts UiDrawer::partsOf(GameObject& object) {
    Parts parts;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!c->enabled()) {
            // Disabled components count as absent, but a disabled canvas is noted because collect
            // then skips everything below it.
            if (dynamic_cast<Canvas*>(c)) parts.hiddenCanvas = true;
            continue;
        }
        if (auto* x = dynamic_cast<Canvas*>(c))
            parts.canvas = parts.canvas ? parts.canvas : x;
        else if (auto* x = dynamic_cast<Image*>(c))
            parts.image = parts.image ? parts.image : x;
        else if (auto* x = dynamic_cast<Text*>(c))
            parts.text = parts.text ? parts.text : x;
        else if (auto* x = dynamic_cast<Button*>(c))
            parts.button = parts.button ? parts.button : x;
        else if (auto* x = dynamic_cast<WorldLabel*>(c))
            parts.label = parts.label ? parts.label : x;
        else if (auto* x = dynamic_cast<UiRect*>(c))
            parts.rect = parts.rect ? parts.rect : x;
    }
    return parts;
}

void UiDrawer::draw(World& world, const Camera& camera, glm::vec2 viewportPixels, float uiScale) {
    // Cleared before the early return, so a frame that draws nothing reports neither a hover nor a
    // click left from the one before.
    pointerOverUi_ = false;
    clicked_.reset();
    if (!ImGui::GetCurrentContext() || viewportPixels.x <= 0.0f || viewportPixels.y <= 0.0f) return;

    // Shapes go to the background list, behind all ImGui windows. The window opened further down
    // only takes input.
    list_ = ImGui::GetBackgroundDrawList();
    bold_ = uiFont(UiFont::Bold);
    regular_ = uiFont(UiFont::Regular);
    camera_ = &camera;
    viewport_ = viewportPixels;
    // A scale of zero or less is read as 1. Every size given in pixels at scale 1 is multiplied by
    // this value.
    scale_ = (uiScale > 0.0f ? uiScale : 1.0f) * uiResolutionFactor(viewport_);
    time_ = static_cast<float>(ImGui::GetTime());
    frameDelta_ = ImGui::GetIO().DeltaTime;
    // Raised before any drawing, so the money counters used in this frame are stamped with its
    // number.
    ++frame_;

    // 1. Find the canvases, the world labels and the loose world images.
    screenCanvases_.clear();
    worldItems_.clear();
    for (GameObject* root : world.roots())
        collect(*root, kNoCanvas, nullptr, false);

    // 2. World UI, far before near; equal depths keep scene order (a bar's
    //    back before its fill).
    std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
        // std::sort does not keep equal items in place, so the scene order is compared explicitly.
        // Without it, overlapping parts of one canvas could swap from frame to frame.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    for (const WorldItem& item : worldItems_)
        drawWorldItem(item, WorldLayer::Images);
    if (between_) {
        // This only queues the call. It runs later, when ImGui's draw data is rendered, between
        // the world images and the texts, so this drawer and the callback's data must still exist
        // then.
        list_->AddCallback(
            [](const ImDrawList*, const ImDrawCmd* cmd) {
                auto* self = static_cast<UiDrawer*>(cmd->UserCallbackData);
                self->between_(self->betweenData_);
            },
            this);
        // The callback may leave the graphics state changed. This asks the backend to set up its
        // own again before the texts.
        list_->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    }
    // Texts: the canvases' (prices, hints) before the labels, the nearest first.
    placedTexts_.clear();
    // World texts are placed before this frame's screen elements are laid out, so they keep clear
    // of the boxes recorded in the previous frame. The new list fills up during the screen pass.
    std::swap(screenBoxes_, screenBoxesNow_);
    screenBoxesNow_.clear();
    // Whatever is placed first keeps its spot. The list is sorted far to near, so walking it
    // backwards lets the nearest text choose first.
    for (bool labels : {false, true})
        for (auto it = worldItems_.rbegin(); it != worldItems_.rend(); ++it)
            if ((it->label != nullptr) == labels) drawWorldItem(*it, WorldLayer::Texts);

    // 3. Screen canvases, inside the buttons window so navigation reaches the buttons.
    // Equal sortingOrders keep scene order.
    std::sort(screenCanvases_.begin(), screenCanvases_.end(),
              [](const ScreenCanvas& a, const ScreenCanvas& b) {
                  if (a.canvas->sortingOrder != b.canvas->sortingOrder)
                      return a.canvas->sortingOrder < b.canvas->sortingOrder;
                  return a.order < b.order;
              });

    ImGuiContext& ctx = *ImGui::GetCurrentContext();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(iv(viewport_));
    // Gives navigation a starting window only when none has it, so focus is not taken from another
    // window each frame.
    if (!ctx.NavWindow) ImGui::SetNextWindowFocus();
    // Without padding and border, the window's area matches the viewport and screen boxes need no
    // correction.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 10.0f * scale_);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::Begin(kUiButtonsWindow, nullptr, flags);
    UiBox screen{{0.0f, 0.0f}, viewport_};
    for (const ScreenCanvas& entry : screenCanvases_)
        drawScreenChildren(entry.canvas->gameObject(), screen);
    ImGui::End();
    // The number must match the three style pushes above.
    ImGui::PopStyleVar(3);

    // 4. Clicks run after the walk: a handler may show or hide what was being drawn.
    if (clicked_) {
        // The tap callback runs before the button's own handler, which may change the scene.
        if (clickTap_) clickTap_(clickTapData_, clicked_->gameObject());
        clicked_->click();
    }
    // Dropped at once, so no reference to the button remains until the next frame.
    clicked_.reset();
}

// Walks the tree depth first. The last three arguments describe the nearest canvas above and are
// passed down by value, so a canvas changes them for its own branch and not for its siblings.
void UiDrawer::collect(GameObject& object, int canvasSpace, GameObject* worldCanvas, bool worldSized) {
    if (!object.activeInHierarchy()) return;
    Parts parts = partsOf(object);
    if (parts.hiddenCanvas && !parts.canvas) return; // a switched-off canvas hides its whole tree
    if (parts.canvas) {
        canvasSpace = static_cast<int>(parts.canvas->space);
        // A screen canvas inside a world canvas sets this back to null, so its children no longer
        // take the world canvas as their origin.
        worldCanvas = parts.canvas->space == CanvasSpace::World ? &object : nullptr;
        worldSized = worldCanvas && parts.canvas->worldSized;
        // The list's current length serves as the sequence number that settles equal sorting
        // orders later.
        if (parts.canvas->space == CanvasSpace::Screen)
            screenCanvases_.push_back({parts.canvas, static_cast<int>(screenCanvases_.size())});
    }
    // Labels are taken whatever canvas they lie under. One object can add two items, its label
    // here and its other parts below.
    if (parts.label && !parts.label->text.empty()) {
        float depth = camera_->worldToScreen(parts.label->anchor(), viewport_).z;
        worldItems_.push_back(
            {&object, parts.label, nullptr, false, depth, static_cast<int>(worldItems_.size())});
    }
    // Objects under no canvas count as world objects, which is how loose images in the scene get
    // drawn.
    bool inWorld = canvasSpace == kNoCanvas || canvasSpace == static_cast<int>(CanvasSpace::World);
    if (inWorld && parts.any()) {
        // A canvas' elements share its depth, so they keep their order over each other.
        glm::vec3 at = (worldCanvas ? worldCanvas : &object)->transform().position();
        float depth = camera_->worldToScreen(at, viewport_).z;
        worldItems_.push_back(
            {&object, nullptr, worldCanvas, worldSized, depth, static_cast<int>(worldItems_.size())});
    }
    for (Transform* child : object.transform().children())
        collect(child->gameObject(), canvasSpace, worldCanvas, worldSized);
}

// Measures how large one unit of the canvas appears on screen: it projects the canvas origin and
// the point one local unit to its right, then takes the distance between them in pixels, leaving
// depth out.
float UiDrawer::projectedPixelsPerUnit(const Transform& canvas) const {
    const glm::vec3 origin = camera_->worldToScreen(canvas.position(), viewport_);
    const glm::vec3 right = camera_->worldToScreen(canvas.transformPoint({1.0f, 0.0f, 0.0f}), viewport_);
    return glm::length(glm::vec2(right) - glm::vec2(origin));
}

// Finds an item's place on screen in one of two ways. Loose objects and those on a world-sized
// canvas are projected from their real position. On other world canvases only the origin is
// projected and the elements keep a fixed pixel distance from it, so the layout does not shrink as
// the camera moves away.
glm::vec2 UiDrawer::worldItemPoint(const WorldItem& item) const {
    if (!item.canvas || item.worldSized)
        return screenToImGui(camera_->worldToScreen(item.object->transform().position(), viewport_),
                             viewport_);
    const Transform& canvas = item.canvas->transform();
    glm::vec2 origin = screenToImGui(camera_->worldToScreen(canvas.position(), viewport_), viewport_);
    glm::vec3 local =
        canvas.inverseTransformDirection(item.object->transform().position() - canvas.position());
    // Local y points up and ImGui's y points down, so the sign is turned: an element above the
    // canvas origin gets a smaller y on screen.
    return origin + glm::vec2(local.x, -local.y) * kWorldCanvasPixelsPerUnit * scale_;
}

// Called twice for each item, once per layer, so that all the texts end up above all the images. A
// label draws in the text pass only.
void UiDrawer::drawWorldItem(const WorldItem& item, WorldLayer layer) {
    if (item.depth < 0.0f) return; // behind a perspective camera
    if (item.label) {
        if (layer != WorldLayer::Texts) return;
        const WorldLabel& label = *item.label;
        glm::vec2 at = screenToImGui(camera_->worldToScreen(label.anchor(), viewport_), viewport_);
        float size = label.fontSize * scale_;
        ImFont* font = isLongText(label.text) ? regular_ : bold_;
        glm::vec2 extent = measureText(font, size, label.text);
        if (!label.icon.empty()) {
            const glm::vec2 badge(size * 1.7f);
            UiBox box = UiBox::around(at, badge);
            // The box may come back higher than it went in, so the centre is read from it again
            // before drawing. If no place is free, the whole label is skipped for this frame.
            if (!placeWorldText(box)) return;
            at = box.center();
            paintSprite(*list_, bold_,
                        {spriteKind(label.icon), label.icon, box, glm::vec4(1.0f), FillMethod::Horizontal,
                         1.0f, scale_, time_});
            const float small = size * 0.6f;
            // The text starts 60% of its own size before the badge's lower right corner, so the
            // rest hangs out over the edge. At font size 20 the badge is 34 px and this text 12
            // px.
            const glm::vec2 corner = at + badge * 0.5f - measureText(bold_, small, label.text) * 0.6f;
            paintText(*list_, bold_, small, corner, glm::vec4(1.0f), label.text);
            return;
        }
        UiBox box = textBox(at - extent * 0.5f, extent, size);
        if (!placeWorldText(box)) return;
        // Adding the outline width undoes the margin textBox put on the upper left, which gives
        // the text position inside the box as it was finally placed.
        paintText(*list_, font, size, box.min + glm::vec2(outlineOf(size)), label.color, label.text);
        return;
    }
    GameObject& object = *item.object;
    Parts parts = partsOf(object);
    glm::vec2 at = worldItemPoint(item);
    if (parts.image && layer == WorldLayer::Images) {
        const Image& image = *parts.image;
        SpriteKind kind = spriteKind(image.sprite);
        if (kind == SpriteKind::Arrow && hasModelledPointer(object)) return;
        if (!item.canvas && hasFloorShape(object)) return;
        // Both sides of the rect must be above zero for it to count. Otherwise the size comes from
        // the sprite's own look.
        glm::vec2 size = (parts.rect && parts.rect->size.x > 0.0f && parts.rect->size.y > 0.0f)
                             ? parts.rect->size
                             : spriteLook(kind, image.sprite).size;
        // On a world-sized canvas the size is divided into units and multiplied by the units'
        // present size on screen, so the image grows as the camera comes closer. Elsewhere only
        // the UI scale applies.
        size *= item.worldSized ? projectedPixelsPerUnit(item.canvas->transform()) / kWorldCanvasPixelsPerUnit
                                : scale_;
        // An arrow points down at its spot from just above it (leaving room for a
        // pointer the scene may model there); everything else is centred on it.
        glm::vec2 tip = at - glm::vec2(0.0f, kArrowLift * scale_);
        // The arrow's box stands on the tip instead of being centred. With a 48 px arrow at scale
        // 1 it reaches from 78 to 30 px above the spot.
        UiBox box = kind == SpriteKind::Arrow
                        ? UiBox{tip - glm::vec2(size.x * 0.5f, size.y), tip + glm::vec2(size.x * 0.5f, 0.0f)}
                        : UiBox::around(at, size);
        paintSprite(
            *list_, bold_,
            {kind, image.sprite, box, image.color, image.fillMethod, image.shownFill(), scale_, time_});
    }
    if (parts.text && !parts.text->text.empty() && layer == WorldLayer::Texts) {
        const Text& text = *parts.text;
        float size = text.fontSize * scale_;
        ImFont* font = isLongText(text.text) ? regular_ : bold_;
        glm::vec2 extent = measureText(font, size, text.text);
        // The sign appears only while the text is exactly the one named in signWhen, so it goes
        // away as soon as the text changes.
        const bool signed_ = !text.sign.empty() && text.text == text.signWhen;
        const float signSize = signed_ ? size * 1.4f : 0.0f;
        // With a sign, the words move right to make room for it on their left.
        UiBox box = textBox(at - extent * 0.5f + glm::vec2(signSize * 0.5f, 0.0f), extent, size);
        // The box grows to the left by the sign and a 4 px gap, so that placement keeps both free.
        // At size 20 and scale 1 that is 28 + 4 = 32 px.
        if (signed_) box.min.x -= signSize + 4.0f * scale_;
        if (!placeWorldText(box)) return;
        if (signed_) {
            const glm::vec2 signAt{box.min.x + signSize * 0.5f, box.center().y};
            paintSprite(*list_, bold_,
                        {spriteKind(text.sign), text.sign, UiBox::around(signAt, glm::vec2(signSize)),
                         glm::vec4(1.0f), FillMethod::Horizontal, 1.0f, scale_, time_});
        }
        // Measured back from the right edge, because the left edge may include the sign. This
        // works for both cases.
        const glm::vec2 textAt{box.max.x - extent.x - outlineOf(size), box.min.y + outlineOf(size)};
        paintText(*list_, font, size, textAt, text.color, text.text);
    }
}

// Looks for a free spot for a world text, trying its own place first and then one and two steps
// up. On success the box is moved there and reserved for the rest of the frame; otherwise it is
// unchanged and the caller draws nothing.
bool UiDrawer::placeWorldText(UiBox& box) {
    auto overlaps = [](const UiBox& a, const UiBox& b) {
        // Boxes that merely touch do not overlap, because the comparisons are strict.
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    auto free = [&](const UiBox& at) {
        for (const UiBox& taken : placedTexts_)
            if (overlaps(at, taken)) return false;
        for (const UiBox& panel : screenBoxes_)
            if (overlaps(at, panel)) return false;
        return true;
    };
    // One step is the box's height plus a small gap, so a text moves clear of another as tall as
    // itself. A 20 px box at scale 1 is tried at 0, 22 and 44 px up.
    const float lift = box.size().y + 2.0f * scale_;
    for (int step = 0; step < 3; ++step) {
        const UiBox at{box.min - glm::vec2(0.0f, lift * step), box.max - glm::vec2(0.0f, lift * step)};
        if (!free(at)) continue;
        box = at;
        placedTexts_.push_back(box);
        return true;
    }
    return false;
}

// Measures the final text at its normal size, not the number being counted or its swelling, so the
// layout stays still while a money counter runs.
glm::vec2 UiDrawer::textSize(GameObject& object, const Text& text, float wrapWidth) {
    float size = text.fontSize * scale_;
    ImFont* font = isLongText(text.text) ? regular_ : bold_;
    glm::vec2 extent = measureText(font, size, text.text, wrapWidth);
    // The same 1.1 times the text size that drawTextIn sets aside for the coin. The two have to
    // agree, or the text would not fit its box.
    if (isMoney(object)) extent.x += size * 1.1f; // the coin and its gap
    return extent + glm::vec2(kTextPadX, kTextPadY) * 2.0f * scale_;
}

// A plain image with no text and no active child is taken as a backdrop that fills its parent. It
// does not look at the rect, so the layout code tests for one first.
bool UiDrawer::coversParent(GameObject& object, const Parts& parts) {
    if (!parts.image || parts.text || spriteKind(parts.image->sprite) != SpriteKind::Plain) return false;
    for (Transform* t : object.transform().children())
        if (t->gameObject().activeInHierarchy()) return false;
    return true;
}

bool UiDrawer::hasStackedChildren(GameObject& object) {
    for (Transform* t : object.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        Parts parts = partsOf(child);
        // The same test as in contentSize and drawScreenChildren: a child with a rect, a canvas or
        // a backdrop's role takes no row. All of them must skip the same children, or measured and
        // drawn rows would differ.
        if (!parts.rect && !parts.canvas && !coversParent(child, parts)) return true;
    }
    return false;
}

// Works out how large an element wants to be, calling itself for stacked children. Rows decide
// first, together with its own text if that is larger, then the text alone, then the image's size.
// An element with none of these is zero.
glm::vec2 UiDrawer::contentSize(GameObject& object, const Parts& parts, glm::vec2 parentSize) {
    glm::vec2 own{0.0f};
    if (parts.text && !parts.text->text.empty()) {
        float wrap = viewport_.x * 0.8f;
        // Text wraps at 80% of the viewport or at the parent's padded width, whichever is less.
        if (parentSize.x > 0.0f) wrap = std::min(wrap, parentSize.x - 2.0f * kTextPadX * scale_);
        // Never below 1, because a wrap width of 0 would mean a single unbroken line.
        own = textSize(object, *parts.text, std::max(wrap, 1.0f));
    }

    StackMeasure stack{kGap * scale_};
    for (Transform* t : object.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        Parts cp = partsOf(child);
        if (cp.rect || cp.canvas || coversParent(child, cp)) continue; // placed on their own
        stack.add(contentSize(child, cp, parentSize));
    }
    // The padding is counted on both sides, to match the inset drawScreenChildren applies to the
    // area for the rows.
    if (stack.rows > 0) return glm::max(own, stack.size + glm::vec2(2.0f * kPad * scale_));
    if (parts.text) return own;
    if (parts.image) {
        SpriteKind kind = spriteKind(parts.image->sprite);
        // A backdrop reports its parent's size, since it has none of its own.
        if (coversParent(object, parts)) return parentSize;
        return spriteLook(kind, parts.image->sprite).size * scale_;
    }
    return own;
}

void UiDrawer::drawScreenChildren(GameObject& parent, const UiBox& box) {
    // Rows stack inside the parent's padding (on the bare screen too: away from its edge).
    const UiBox inner = box;
    UiBox stackArea = box.inset(kPad * scale_);
    // Rows directly on a canvas start at its top edge, so the centring below is only for elements
    // inside it.
    bool onScreen = parent.getComponent<Canvas>() != nullptr;
    if (!onScreen) {
        // Inside an element the rows sit in the middle of it, like a line on a banner.
        StackMeasure measure{kGap * scale_};
        for (Transform* t : parent.transform().children()) {
            GameObject& child = t->gameObject();
            if (!child.activeInHierarchy()) continue;
            Parts parts = partsOf(child);
            if (parts.rect || parts.canvas || coversParent(child, parts)) continue;
            measure.add(contentSize(child, parts, stackArea.size()));
        }
        float spare = stackArea.size().y - measure.size.y;
        // Half of the free height goes above the rows: rows of 60 px in an area of 100 start 20 px
        // down. Rows that are too tall start at the top and run over the bottom.
        if (measure.rows > 0 && spare > 0.0f) stackArea.min.y += spare * 0.5f;
    }
    UiStack stack(stackArea, kGap * scale_);
    for (Transform* t : parent.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        Parts parts = partsOf(child);
        if (parts.canvas) continue; // a nested canvas draws on its own
        UiBox childBox;
        if (parts.rect) {
            glm::vec2 content = contentSize(child, parts, inner.size());
            // Rects are laid out in the full box, without the padding the stacked rows get, so an
            // anchored child can reach the parent's edge.
            childBox = layoutUiRect(inner, *parts.rect, content, scale_);
            // A fixed height still grows to hold the rows stacked in it (a long tutorial line wraps).
            if (parts.rect->size.y > 0.0f && content.y > childBox.size().y && hasStackedChildren(child)) {
                // The width stays and only the height grows. The box is then anchored anew, so it
                // stays fixed at its anchor rather than simply getting longer downward.
                glm::vec2 size{childBox.size().x, content.y};
                childBox = anchoredBox(inner, parts.rect->anchor, parts.rect->offset * scale_, size);
            }
        } else if (coversParent(child, parts))
            childBox = box;
        else
            childBox = stack.next(contentSize(child, parts, stackArea.size()));
        // Drawing happens in child order, so later siblings lie on top, and each child draws its
        // own children before the next one starts.
        drawScreenElement(child, parts, childBox);
    }
}

void UiDrawer::drawScreenElement(GameObject& object, const Parts& parts, const UiBox& box) {
    bool hovered = false, pressed = false;
    bool interactable = parts.button && parts.button->interactable;
    // Registered before painting, because this call fills in the hover and press state that the
    // image or pill below shows in the same frame.
    if (interactable) registerButton(object, *parts.button, box, hovered, pressed);
    // A panel takes the pointer too (it is no hole onto the game), below whatever lies on it.
    if (parts.image && !parts.button) {
        SpriteKind kind = spriteKind(parts.image->sprite);
        // An image that is almost invisible lets the pointer through to the game.
        if ((kind == SpriteKind::Panel || kind == SpriteKind::Plain) && parts.image->color.a > 0.05f)
            registerBlocker(object, box);
    }

    if (parts.image) {
        const Image& image = *parts.image;
        glm::vec4 tint = image.color;
        // A button that cannot be used is drawn at half strength. It is not registered either, so
        // it shows no reaction to the pointer.
        if (parts.button && !interactable) tint.a *= 0.5f;
        SpriteKind kind = spriteKind(image.sprite);
        paintSprite(*list_, bold_,
                    {kind, image.sprite, box, tint, image.fillMethod, image.shownFill(), scale_, time_,
                     hovered, pressed});
    } else if (parts.button) {
        // A button with no image of its own: a soft pill, brighter under the pointer.
        float alpha = !interactable ? 0.06f : pressed ? 0.35f : hovered ? 0.25f : 0.14f;
        // Limited to half the height, so a low button becomes a pill with round ends.
        float rounding = std::min(10.0f * scale_, box.size().y * 0.5f);
        list_->AddRectFilled(iv(box.min), iv(box.max), ImGui::ColorConvertFloat4ToU32({1, 1, 1, alpha}),
                             rounding);
        list_->AddRect(iv(box.min), iv(box.max), ImGui::ColorConvertFloat4ToU32({1, 1, 1, alpha + 0.15f}),
                       rounding, 0, 1.5f * scale_);
    }
    if (parts.text && !parts.text->text.empty()) drawTextIn(object, *parts.text, box);
    // Recorded so that world texts avoid this box in the next frame. Backdrops are left out, since
    // one filling the screen would leave no room for any world text.
    if ((parts.image && parts.image->color.a > 0.05f && !coversParent(object, parts)) || parts.button ||
        (parts.text && !parts.text->text.empty()))
        screenBoxesNow_.push_back(box);

    // Children come last, so they cover this element and get the pointer before it.
    drawScreenChildren(object, box);
}

std::string_view UiDrawer::drawnMoney(const GameObject& object) const {
    // Matches by object id. A counter that is no longer drawn still answers with its last number
    // until another object takes its slot. The check for 0 passes over slots that were never
    // filled.
    for (const MoneyCounter& c : moneyCounters_)
        if (c.object == object.id() && c.lastDrawn > 0) return c.counter.shown();
    return {};
}

// Finds the object's counter or makes one, in a single pass that also remembers the slot drawn
// longest ago. Empty slots hold 0 and are therefore taken first: with slots last drawn in frames
// 7, 0 and 9, a new object gets the second.
CountingText& UiDrawer::counterFor(const GameObject& object) {
    MoneyCounter* slot = &moneyCounters_[0];
    for (MoneyCounter& c : moneyCounters_) {
        if (c.lastDrawn > 0 && c.object == object.id()) {
            // Stamping the slot each time it is drawn protects a counter in use from being
            // replaced by a new one.
            c.lastDrawn = frame_;
            return c.counter;
        }
        if (c.lastDrawn < slot->lastDrawn) slot = &c;
    }
    // A new counter takes the slot drawn longest ago.
    *slot = MoneyCounter{object.id(), frame_, CountingText{}};
    return slot->counter;
}

void UiDrawer::drawTextIn(GameObject& object, const Text& text, const UiBox& box) {
    bool money = isMoney(object);
    // The money counter draws a number counting up to its text, and swells a little as it starts.
    std::string_view shown = text.text;
    float swell = 1.0f;
    if (money) {
        CountingText& counter = counterFor(object);
        // Advances the count by this frame's time, so it has to be called once per drawn frame for
        // each counter.
        shown = counter.advance(text.text, frameDelta_);
        // A pulse of 1 makes the text 18% larger, and at 0 it is back to its normal size.
        swell = 1.0f + 0.18f * counter.pulse();
    }
    float size = text.fontSize * scale_ * swell;
    // Chosen from the final text and not from the number shown, so the face cannot change while
    // counting.
    ImFont* font = isLongText(text.text) ? regular_ : bold_;
    float coin = money ? size * 1.1f : 0.0f;
    float room = std::max(1.0f, box.size().x - 2.0f * kTextPadX * scale_ - coin);
    glm::vec2 extent = measureText(font, size, shown);
    // A box fitted to the text comes back from the layout on whole pixels, a
    // fraction narrower than the text: that is no reason to wrap it (nor a
    // swelling counter).
    constexpr float kFitSlack = 1.5f;
    // Money never wraps. With room for 100 px at scale 1, a text of 101 px stays on one line and
    // one of 102 px is wrapped.
    float wrap = !money && extent.x > room + kFitSlack * scale_ ? room : 0.0f;
    if (wrap > 0.0f) extent = measureText(font, size, shown, wrap);
    // Coin and text are centred as one piece, so the coin's width counts here.
    glm::vec2 pos = box.center() - glm::vec2(extent.x + coin, extent.y) * 0.5f;
    if (money) {
        // A dark pill behind the counter keeps it readable over any floor.
        glm::vec2 padding = glm::vec2(kTextPadX * 0.8f, kTextPadY) * scale_;
        // Worked out before pos moves past the coin, so the pill lies behind both the coin and the
        // number.
        glm::vec2 pillMin = pos - padding, pillMax = pos + glm::vec2(extent.x + coin, extent.y) + padding;
        list_->AddRectFilled(iv(pillMin), iv(pillMax),
                             ImGui::ColorConvertFloat4ToU32({0.0f, 0.0f, 0.0f, 0.35f}),
                             (pillMax.y - pillMin.y) * 0.5f);
        // The coin is 0.84 of the text size wide, out of the 1.1 set aside, which leaves about a
        // quarter of the size as a gap before the number.
        float r = size * 0.42f;
        paintCoin(*list_, bold_, {pos.x + r, pos.y + extent.y * 0.5f}, r);
        pos.x += coin;
    }
    paintText(*list_, font, size, pos, text.color, shown, wrap);
}

// ImGui gives the pointer to the first item submitted under it; we submit in
// drawing order, so each item lets a later one (drawn over it) take the
// pointer from it: the top-most wins, as the eye expects.
constexpr ImGuiButtonFlags kOverlapping = ImGuiButtonFlags_AllowItemOverlap;

// Lays an invisible ImGui button over the box and reports its state. The shapes are painted
// separately by the caller, so this deals only with input, from the pointer as well as from
// keyboard or gamepad navigation.
void UiDrawer::registerButton(GameObject& object, Button& button, const UiBox& box, bool& hovered,
                              bool& pressed) {
    // ImGui asserts on an invisible button with a zero side, so an empty box is given at least one
    // pixel.
    glm::vec2 size = glm::max(box.size(), glm::vec2(1.0f));
    ImGui::SetCursorScreenPos(iv(box.min));
    // The label is the same for all buttons, so the object's id is what keeps them apart and lets
    // ImGui follow a press from one frame to the next.
    ImGui::PushID(static_cast<int>(object.id()));
    if (ImGui::InvisibleButton("##button", iv(size), kOverlapping)) {
        // Only remembered here. draw runs the handler once the whole tree has been drawn.
        clicked_ = &button;
    }
    ImGui::SetItemAllowOverlap();
    // These queries are about the item submitted last, so they have to stay right after the
    // button.
    hovered = ImGui::IsItemHovered();
    pressed = ImGui::IsItemActive();
    ImGui::PopID();
    if (hovered) pointerOverUi_ = true;
}

void UiDrawer::registerBlocker(GameObject& object, const UiBox& box) {
    glm::vec2 size = glm::max(box.size(), glm::vec2(1.0f));
    ImGui::SetCursorScreenPos(iv(box.min));
    ImGui::PushID(static_cast<int>(object.id()));
    // Keyboard and gamepad navigation skips panels, so it moves between real buttons only.
    ImGui::PushItemFlag(ImGuiItemFlags_NoNav, true);
    // The result is ignored: the item exists to take the pointer, so that a click on a panel does
    // not count as one on the game.
    ImGui::InvisibleButton("##panel", iv(size), kOverlapping);
    ImGui::SetItemAllowOverlap();
    ImGui::PopItemFlag();
    if (ImGui::IsItemHovered()) pointerOverUi_ = true;
    ImGui::PopID();
}

void drawTouchStick(glm::vec2 origin, glm::vec2 knob, float radius) {
    // A radius above zero also keeps the division below valid, since it is reached only when the
    // length is larger than the radius.
    if (!ImGui::GetCurrentContext() || radius <= 0.0f) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    glm::vec2 delta = knob - origin;
    float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // Pulls the knob back to the rim and keeps its direction: at an offset of (30, 40) with radius
    // 25 it is drawn at (15, 20).
    if (length > radius) knob = origin + delta * (radius / length);
    list.AddCircleFilled(iv(origin), radius, ImGui::ColorConvertFloat4ToU32({0.0f, 0.0f, 0.0f, 0.18f}));
    list.AddCircle(iv(origin), radius, ImGui::ColorConvertFloat4ToU32({1.0f, 1.0f, 1.0f, 0.45f}), 0,
                   std::max(2.0f, radius * 0.05f));
    // A slightly larger dark disc under the light one gives the knob an edge that shows on bright
    // ground.
    list.AddCircleFilled(iv(knob), radius * 0.42f, ImGui::ColorConvertFloat4ToU32({0.0f, 0.0f, 0.0f, 0.25f}));
    list.AddCircleFilled(iv(knob), radius * 0.38f, ImGui::ColorConvertFloat4ToU32({1.0f, 1.0f, 1.0f, 0.55f}));
}

} // namespace engine
