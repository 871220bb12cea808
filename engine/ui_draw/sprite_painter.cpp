/*
 * Turns a sprite kind, a box and a tint into rectangles, circles, lines and letters in an ImGui
 * draw list. paintSprite is the main entry: it changes its own copy of the request for hover and
 * press, asks spriteLook for colour and letter, clips straight partial fills, then picks a helper
 * by kind. Within a helper later shapes cover earlier ones, so the order of the calls is the
 * layering. Glyph helpers take a centre and a half extent r and place everything as fractions of
 * r, while line widths mostly follow the UI scale. Nothing is remembered between calls.
 */
#include "engine/ui_draw/sprite_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Screen y grows downward, so ImGui angles run clockwise from the right: kPi to 2 kPi is the upper
// half of a circle and 0 to kPi the lower half. The shackle, the shoulders and the bowl below
// depend on that.
constexpr float kPi = 3.14159265358979f;

ImVec2 iv(glm::vec2 v) {
    return {v.x, v.y};
}

// Channels outside 0 to 1 are held at the ends, so callers can multiply or brighten colours
// without checking: a red of 1.3 packs as 255.
ImU32 rgba(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32({std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                           std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)});
}

// Alpha is left alone, so a shaded part fades together with the rest of its sprite.
glm::vec4 shade(glm::vec4 c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}
// Replaces the alpha instead of scaling it. A caller that wants the part to fade with the sprite
// multiplies by the tint's alpha itself.
glm::vec4 withAlpha(glm::vec4 c, float a) {
    return {c.r, c.g, c.b, a};
}

const glm::vec4 kInk{0.08f, 0.08f, 0.10f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// AddText starts at the top left corner, so the letter is measured first and moved back by half
// its extent to sit on the centre.
void glyph(ImDrawList& list, ImFont* font, glm::vec2 center, float size, char letter, glm::vec4 color) {
    char text[2] = {letter, 0};
    glm::vec2 extent = measureText(font, size, {text, 1});
    list.AddText(font, size, iv(center - extent * 0.5f), rgba(color), text, text + 1);
}

// A round badge: dark rim, coloured disc.
void badge(ImDrawList& list, glm::vec2 c, float r, glm::vec4 color, float scale) {
    // The rim is what remains visible of this larger disc. With r = 24 at scale 1 the colour
    // covers 22 px and leaves a 2 px dark edge.
    list.AddCircleFilled(iv(c), r, rgba(withAlpha(kInk, 0.55f * color.a)));
    list.AddCircleFilled(iv(c), r - 2.0f * scale, rgba(color));
    // Centred on the colour's edge, so half of this light line lies over the rim and half over the
    // disc. A segment count of 0 lets ImGui choose one from the radius.
    list.AddCircle(iv(c), r - 2.0f * scale, rgba(withAlpha(kWhite, 0.6f * color.a)), 0, 1.5f * scale);
}

// Draws a round gauge: a dark track, a paler line on it, then the filled arc over both, all
// centred on the same radius so they stay concentric at every size.
void ring(ImDrawList& list, const SpritePaint& p) {
    glm::vec2 c = p.box.center();
    float r = std::min(p.box.size().x, p.box.size().y) * 0.5f;
    // The thickness follows the radius but stays at 3 px or more, so small rings remain visible.
    // For r = 50 it is 6.5 and mid is 46.75, so the arc spans 43.5 to 50 and just touches the
    // inside of the box.
    float thick = std::max(3.0f, r * 0.13f);
    float mid = r - thick * 0.5f;
    // The empty track shows where the fill will run.
    list.AddCircle(iv(c), mid, rgba({0.0f, 0.0f, 0.0f, 0.45f * p.tint.a}), 0, thick + 2.0f * p.scale);
    list.AddCircle(iv(c), mid, rgba({1.0f, 1.0f, 1.0f, 0.35f * p.tint.a}), 0, thick * 0.6f);
    FillArc arc = fillArc(p.fill);
    // With nothing filled the track alone is the picture, and no path is started.
    if (arc.sweep() <= 0.0f) return;
    // Keeps the smoothness even along the arc: a full turn gets 64 segments, a quarter gets 16,
    // and short arcs still get 8.
    int segments = std::max(8, static_cast<int>(64.0f * arc.sweep() / (2.0f * kPi)));
    list.PathArcTo(iv(c), mid, arc.start, arc.end, segments);
    // PathStroke draws the points PathArcTo gathered and clears them, so the list's path is empty
    // for the next user.
    list.PathStroke(rgba(p.tint), 0, thick);
}

void bar(ImDrawList& list, const SpritePaint& p) {
    // The empty track, so a bar at 0 still shows there is something to fill.
    float trackRounding = std::min(p.box.size().x, p.box.size().y) * 0.5f;
    list.AddRectFilled(iv(p.box.min), iv(p.box.max), rgba({0.0f, 0.0f, 0.0f, 0.35f * p.tint.a}),
                       trackRounding);
    // A radial fill has no meaning on a straight bar, and it is SpritePaint's default, so it is
    // read as horizontal here.
    UiBox shown =
        fillBox(p.box, p.fillMethod == FillMethod::Radial360 ? FillMethod::Horizontal : p.fillMethod, p.fill);
    // A remainder of half a pixel or less is left out, so a bar that is nearly empty shows only
    // its track.
    if (shown.size().x <= 0.5f || shown.size().y <= 0.5f) return;
    // Rounding comes from the visible part and not from the whole bar, so a short fill keeps round
    // ends that fit it: a 10 by 20 piece gets 5, where the full bar might have 10.
    float rounding = std::min(shown.size().x, shown.size().y) * 0.5f;
    list.AddRectFilled(iv(shown.min), iv(shown.max), rgba(p.tint), rounding);
    // A light top half reads as a glossy bar rather than a flat block.
    glm::vec2 mid{shown.max.x, shown.min.y + shown.size().y * 0.45f};
    // The highlight is pulled in by half the rounding at both ends to stay within the curved
    // corners, and stops at 45% of the height.
    list.AddRectFilled(iv(shown.min + glm::vec2(rounding * 0.5f, 1.0f * p.scale)),
                       iv(mid - glm::vec2(rounding * 0.5f, 0.0f)), rgba(withAlpha(kWhite, 0.25f * p.tint.a)),
                       rounding * 0.5f);
}

void barBack(ImDrawList& list, const SpritePaint& p) {
    // A little larger than the bar in the same spot, so the bar sits inside a frame.
    UiBox back = p.box.inset(-2.0f * p.scale);
    // Half the shorter side makes the ends full half circles, as on the bar that lies over it.
    float rounding = std::min(back.size().x, back.size().y) * 0.5f;
    list.AddRectFilled(iv(back.min), iv(back.max), rgba(p.tint), rounding);
    // Taking at least 0.5 for the tint's alpha keeps this edge at 0.25 or more, so the frame can
    // be seen even when the back itself is very faint.
    list.AddRect(iv(back.min), iv(back.max), rgba(withAlpha(kWhite, 0.5f * std::max(p.tint.a, 0.5f))),
                 rounding, 0, 1.5f * p.scale);
}

void arrow(ImDrawList& list, const SpritePaint& p) {
    // Points down at its spot, bobbing above it.
    glm::vec2 size = p.box.size();
    // The sine is mapped to 0 to 1 first, so the tip only rises from the bottom of the box and
    // never sinks below it. A 48 px arrow moves by up to 12 px, about once a second.
    float bob = (0.5f + 0.5f * std::sin(p.time * 6.0f)) * size.y * 0.25f;
    glm::vec2 tip{p.box.center().x, p.box.max.y - bob};
    float headH = size.y * 0.5f;
    float headW = size.x * 0.5f;
    float shaftW = size.x * 0.2f;
    glm::vec2 top{tip.x, tip.y - size.y};
    // The corners run around the outline from the tip. The head and the shaft below pick theirs by
    // index, so the order here cannot change alone.
    ImVec2 pts[7] = {
        iv({tip.x, tip.y}),
        iv({tip.x - headW, tip.y - headH}),
        iv({tip.x - shaftW, tip.y - headH}),
        iv({tip.x - shaftW, top.y}),
        iv({tip.x + shaftW, top.y}),
        iv({tip.x + shaftW, tip.y - headH}),
        iv({tip.x + headW, tip.y - headH}),
    };
    // Shadow first, then the head and the shaft as two convex shapes.
    ImVec2 head[3] = {pts[0], pts[6], pts[1]};
    ImVec2 shaft[4] = {pts[2], pts[3], pts[4], pts[5]};
    // The line is centred on the edge and the fills then cover its inner half, which leaves a dark
    // rim about 2 px wide at scale 1.
    list.AddPolyline(pts, 7, rgba(withAlpha(kInk, 0.8f * p.tint.a)), ImDrawFlags_Closed, 4.0f * p.scale);
    list.AddConvexPolyFilled(head, 3, rgba(p.tint));
    list.AddConvexPolyFilled(shaft, 4, rgba(p.tint));
}

void outline(ImDrawList& list, const SpritePaint& p) {
    // The stroke is centred on its rectangle, so the box is drawn in by half the thickness to keep
    // the coloured frame inside it. At scale 1 it is 4 px thick and fills the outermost 4 px.
    float t = std::max(2.0f, 4.0f * p.scale);
    UiBox b = p.box.inset(t * 0.5f);
    float rounding = std::min(b.size().x, b.size().y) * 0.22f;
    // Drawn 2 px wider than the coloured frame at scale 1, so a 1 px dark line shows on either
    // side of it.
    list.AddRect(iv(b.min), iv(b.max), rgba(withAlpha(kInk, 0.35f * p.tint.a)), rounding, 0,
                 t + 2.0f * p.scale);
    list.AddRect(iv(b.min), iv(b.max), rgba(p.tint), rounding, 0, t);
}

void panel(ImDrawList& list, const SpritePaint& p) {
    // The corner radius is capped at half the shorter side: a panel 16 px high gets 8 instead of
    // 12.
    float rounding = std::min(12.0f * p.scale, std::min(p.box.size().x, p.box.size().y) * 0.5f);
    list.AddRectFilled(iv(p.box.min), iv(p.box.max), rgba(p.tint), rounding);
    list.AddRect(iv(p.box.min), iv(p.box.max), rgba(withAlpha(kWhite, 0.18f)), rounding, 0, 1.5f * p.scale);
}

void lockGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    glm::vec2 bodyMin{c.x - r * 0.5f, c.y - r * 0.1f};
    glm::vec2 bodyMax{c.x + r * 0.5f, c.y + r * 0.55f};
    // The shackle is an upper half circle centred on the body's top edge. The body is painted
    // afterwards and covers the ends of the stroke.
    list.PathArcTo(iv({c.x, c.y - r * 0.1f}), r * 0.32f, kPi, 2.0f * kPi, 12);
    list.PathStroke(rgba(kWhite), 0, 3.0f * scale);
    list.AddRectFilled(iv(bodyMin), iv(bodyMax), rgba(kWhite), 3.0f * scale);
    list.AddCircleFilled(iv({c.x, c.y + r * 0.2f}), r * 0.1f, rgba(kInk));
}

void switchGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    // Two arrows running opposite ways: go to the other salon.
    float w = r * 0.55f, h = r * 0.25f, head = r * 0.22f, t = 3.0f * scale;
    ImU32 col = rgba(kWhite);
    // The shaft ends where the head begins, so the thick line does not stick out past the pointed
    // tip.
    list.AddLine(iv({c.x - w, c.y - h}), iv({c.x + w - head, c.y - h}), col, t);
    list.AddTriangleFilled(iv({c.x + w, c.y - h}), iv({c.x + w - head, c.y - h - head}),
                           iv({c.x + w - head, c.y - h + head}), col);
    // The second arrow is the first turned half a turn about the centre: each offset in x and y
    // changes sign, in the same corner order.
    list.AddLine(iv({c.x + w, c.y + h}), iv({c.x - w + head, c.y + h}), col, t);
    list.AddTriangleFilled(iv({c.x - w, c.y + h}), iv({c.x - w + head, c.y + h + head}),
                           iv({c.x - w + head, c.y + h - head}), col);
}

void upgradeGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    ImU32 col = rgba(kWhite);
    float t = 3.5f * scale;
    // Two chevrons with their peaks up, the second 0.38 r lower. The peak lies above both ends
    // because smaller y is higher on the screen.
    for (int i = 0; i < 2; ++i) {
        float y = c.y - r * 0.05f + i * r * 0.38f;
        ImVec2 pts[3] = {iv({c.x - r * 0.45f, y + r * 0.2f}), iv({c.x, y - r * 0.25f}),
                         iv({c.x + r * 0.45f, y + r * 0.2f})};
        list.AddPolyline(pts, 3, col, 0, t);
    }
}

void cashierGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    // A person behind a counter.
    ImU32 col = rgba(kWhite);
    list.AddCircleFilled(iv({c.x, c.y - r * 0.28f}), r * 0.22f, col);
    // The shoulders are an upper half disc: the convex fill closes the arc along its flat side,
    // which lies exactly on the counter's top edge.
    list.PathArcTo(iv({c.x, c.y + r * 0.3f}), r * 0.38f, kPi, 2.0f * kPi, 12);
    list.PathFillConvex(col);
    list.AddRectFilled(iv({c.x - r * 0.6f, c.y + r * 0.3f}), iv({c.x + r * 0.6f, c.y + r * 0.5f}), col,
                       1.5f * scale);
}

void speedGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    // Two chevrons pointing ahead: faster.
    ImU32 col = rgba(kWhite);
    for (int i = 0; i < 2; ++i) {
        // The same step of 0.38 r as in the upgrade glyph, but sideways, so the two pictures
        // differ mainly in direction.
        float x = c.x - r * 0.3f + i * r * 0.38f;
        ImVec2 pts[3] = {iv({x - r * 0.15f, c.y - r * 0.4f}), iv({x + r * 0.22f, c.y}),
                         iv({x - r * 0.15f, c.y + r * 0.4f})};
        list.AddPolyline(pts, 3, col, 0, 3.5f * scale);
    }
}

// The chair kinds' and supplies' pictures, in white on their badge or tile.
void scissorsGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    ImU32 col = rgba(kWhite);
    const float t = 3.0f * scale;
    for (int side = -1; side <= 1; side += 2) {
        // A blade from the far top corner through the pivot to a finger loop below.
        glm::vec2 tip{c.x + side * r * 0.42f, c.y - r * 0.62f};
        // The loop takes the opposite side from the tip, which is what makes the two blades cross
        // near the centre.
        glm::vec2 loop{c.x - side * r * 0.3f, c.y + r * 0.45f};
        // The blade stops about 0.18 r from the loop's centre, inside the 0.2 r ring, so it joins
        // the ring without running across the hole.
        list.AddLine(iv(tip), iv(loop + glm::vec2(side * r * 0.1f, -r * 0.15f)), col, t);
        list.AddCircle(iv(loop), r * 0.2f, col, 12, 2.5f * scale);
    }
    list.AddCircleFilled(iv({c.x, c.y - r * 0.02f}), 2.0f * scale, rgba(kInk));
}

void towelGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    // A folded towel seen from the front: two layers and a stripe.
    ImU32 col = rgba(kWhite);
    ImU32 ink = rgba(withAlpha(kInk, 0.5f));
    for (int layer = 0; layer < 2; ++layer) {
        // The layers are centred at -0.25 r and +0.13 r and are 0.34 r high, which leaves a narrow
        // gap of 0.04 r between them.
        const float y = c.y - r * 0.05f + layer * r * 0.38f - r * 0.2f;
        const glm::vec2 lo{c.x - r * 0.6f + layer * r * 0.06f, y - r * 0.17f};
        const glm::vec2 hi{c.x + r * 0.6f - layer * r * 0.06f, y + r * 0.17f};
        list.AddRectFilled(iv(lo), iv(hi), col, r * 0.12f);
        list.AddRect(iv(lo), iv(hi), ink, r * 0.12f, 0, 1.2f * scale);
        list.AddLine(iv({lo.x + r * 0.3f, lo.y + 1.5f * scale}), iv({lo.x + r * 0.3f, hi.y - 1.5f * scale}),
                     ink, 2.0f * scale);
    }
}

void bottleGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    ImU32 col = rgba(kWhite);
    list.AddRectFilled(iv({c.x - r * 0.32f, c.y - r * 0.2f}), iv({c.x + r * 0.32f, c.y + r * 0.65f}), col,
                       r * 0.14f);
    // The neck reaches a little below the top of the body, so no gap can open between the two
    // shapes.
    list.AddRectFilled(iv({c.x - r * 0.13f, c.y - r * 0.5f}), iv({c.x + r * 0.13f, c.y - r * 0.15f}), col);
    list.AddRectFilled(iv({c.x - r * 0.18f, c.y - r * 0.68f}), iv({c.x + r * 0.18f, c.y - r * 0.5f}),
                       rgba(withAlpha(kInk, 0.6f)), 1.5f * scale);
    list.AddRectFilled(iv({c.x - r * 0.32f, c.y + r * 0.08f}), iv({c.x + r * 0.32f, c.y + r * 0.35f}),
                       rgba(withAlpha(kInk, 0.35f)));
}

void steamGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    // Three rising wisps over a bowl.
    ImU32 col = rgba(kWhite);
    for (int i = -1; i <= 1; ++i) {
        const float x = c.x + i * r * 0.3f;
        // The two control points pull to opposite sides, which bends each wisp into an S.
        list.AddBezierCubic(iv({x, c.y + r * 0.25f}), iv({x - r * 0.22f, c.y}),
                            iv({x + r * 0.22f, c.y - r * 0.3f}), iv({x, c.y - r * 0.62f}), col, 2.6f * scale,
                            12);
    }
    // The bowl is a lower half disc, closed by the convex fill along its flat top. The wisps start
    // just above that edge.
    list.PathArcTo(iv({c.x, c.y + r * 0.3f}), r * 0.5f, 0.0f, kPi, 12);
    list.PathFillConvex(col);
}

void noSeatGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    // A chair seen from the side, in ink, struck through in red.
    ImU32 ink = rgba(withAlpha(kInk, 0.85f));
    const float t = 3.0f * scale;
    // This line is both the chair's back and its rear leg. The seat and the front leg complete the
    // side view.
    list.AddLine(iv({c.x - r * 0.3f, c.y - r * 0.6f}), iv({c.x - r * 0.3f, c.y + r * 0.55f}), ink, t);
    list.AddLine(iv({c.x - r * 0.3f, c.y + r * 0.05f}), iv({c.x + r * 0.35f, c.y + r * 0.05f}), ink, t);
    list.AddLine(iv({c.x + r * 0.35f, c.y + r * 0.05f}), iv({c.x + r * 0.35f, c.y + r * 0.55f}), ink, t);
    ImU32 red = rgba({0.9f, 0.2f, 0.18f, 1.0f});
    list.AddCircle(iv(c), r * 0.82f, red, 20, t);
    // 0.58 r in both directions is about 0.82 r from the centre, so the bar's ends meet the
    // circle.
    list.AddLine(iv({c.x - r * 0.58f, c.y - r * 0.58f}), iv({c.x + r * 0.58f, c.y + r * 0.58f}), red, t);
}

// Shared by the round badges and the square tiles, so that a chair kind and its supply show the
// same picture: cutting and kit, wash and towel, massage and bottles.
void kindGlyph(ImDrawList& list, SpriteKind kind, glm::vec2 c, float r, float scale) {
    switch (kind) {
    case SpriteKind::IconCutting:
    case SpriteKind::Kit:
        scissorsGlyph(list, c, r, scale);
        break;
    case SpriteKind::IconWash:
    case SpriteKind::Towel:
        towelGlyph(list, c, r, scale);
        break;
    case SpriteKind::IconMassage:
    case SpriteKind::Bottles:
        bottleGlyph(list, c, r, scale);
        break;
    case SpriteKind::IconSteamer:
        steamGlyph(list, c, r, scale);
        break;
    // Other kinds draw nothing here. Their pictures come from the switch in paintSprite or from
    // the letter in tile.
    default:
        break;
    }
}

void storageGlyph(ImDrawList& list, glm::vec2 c, float r, float scale) {
    ImU32 col = rgba(kWhite);
    // A box with a line across it 0.3 r below the top and a short dash under that line, all in
    // strokes so the badge's colour shows through.
    list.AddRect(iv({c.x - r * 0.5f, c.y - r * 0.35f}), iv({c.x + r * 0.5f, c.y + r * 0.45f}), col,
                 2.0f * scale, 0, 2.5f * scale);
    list.AddLine(iv({c.x - r * 0.5f, c.y - r * 0.05f}), iv({c.x + r * 0.5f, c.y - r * 0.05f}), col,
                 2.5f * scale);
    list.AddLine(iv({c.x - r * 0.12f, c.y + r * 0.12f}), iv({c.x + r * 0.12f, c.y + r * 0.12f}), col,
                 2.5f * scale);
}

void trashGlyph(ImDrawList& list, const SpritePaint& p, glm::vec4 base) {
    glm::vec2 c = p.box.center();
    float r = std::min(p.box.size().x, p.box.size().y) * 0.5f;
    glm::vec4 col = base * p.tint;
    // The sides taper from 1.1 r wide at the top to 0.8 r at the bottom. The dark outline goes
    // first and the fill hides its inner half.
    ImVec2 bin[4] = {iv({c.x - r * 0.55f, c.y - r * 0.45f}), iv({c.x + r * 0.55f, c.y - r * 0.45f}),
                     iv({c.x + r * 0.4f, c.y + r * 0.85f}), iv({c.x - r * 0.4f, c.y + r * 0.85f})};
    list.AddPolyline(bin, 4, rgba(withAlpha(kInk, 0.8f * col.a)), ImDrawFlags_Closed, 3.0f * p.scale);
    list.AddConvexPolyFilled(bin, 4, rgba(col));
    // The lid is wider than the bin and 20% darker, so the two parts stay apart although they
    // share one colour.
    list.AddRectFilled(iv({c.x - r * 0.75f, c.y - r * 0.75f}), iv({c.x + r * 0.75f, c.y - r * 0.5f}),
                       rgba(shade(col, 0.8f)), 2.0f * p.scale);
    list.AddRect(iv({c.x - r * 0.75f, c.y - r * 0.75f}), iv({c.x + r * 0.75f, c.y - r * 0.5f}),
                 rgba(withAlpha(kInk, 0.8f * col.a)), 2.0f * p.scale, 0, 1.5f * p.scale);
    // The ribs stand slightly closer together at the bottom, following the taper of the bin.
    for (int i = -1; i <= 1; ++i)
        list.AddLine(iv({c.x + i * r * 0.22f, c.y - r * 0.25f}), iv({c.x + i * r * 0.18f, c.y + r * 0.65f}),
                     rgba(withAlpha(kWhite, 0.6f * col.a)), 1.5f * p.scale);
}

// A square tile in the colour with its letter: supplies and unknown names.
void tile(ImDrawList& list, ImFont* font, const SpritePaint& p, const SpriteLook& look) {
    glm::vec4 col = look.base * p.tint;
    UiBox b = p.box;
    float rounding = std::min(b.size().x, b.size().y) * 0.22f;
    list.AddRectFilled(iv(b.min), iv(b.max), rgba(withAlpha(kInk, 0.6f * col.a)), rounding);
    // The dark square beneath shows as a rim 2 px wide at scale 1.
    UiBox inner = b.inset(2.0f * p.scale);
    list.AddRectFilled(iv(inner.min), iv(inner.max), rgba(col), rounding);
    // Supplies have a picture, other names fall back on their letter, and a letter of 0 leaves the
    // tile blank.
    if (p.kind == SpriteKind::Kit || p.kind == SpriteKind::Towel || p.kind == SpriteKind::Bottles)
        kindGlyph(list, p.kind, b.center(), std::min(b.size().x, b.size().y) * 0.5f, p.scale);
    else if (look.glyph)
        glyph(list, font, b.center(), b.size().y * 0.7f, look.glyph, withAlpha(kWhite, col.a));
}

} // namespace

glm::vec2 measureText(ImFont* font, float size, std::string_view text, float wrapWidth) {
    // The huge maximum width means the text is never cut short; only wrapWidth, when above 0,
    // breaks lines. Passing the end pointer lets the view be part of a longer string.
    ImVec2 s = font->CalcTextSizeA(size, 1e9f, wrapWidth, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void paintText(ImDrawList& list, ImFont* font, float size, glm::vec2 pos, glm::vec4 color,
               std::string_view text, float wrapWidth) {
    // Returning early for empty or invisible text saves ten passes over the same string.
    if (text.empty() || color.a <= 0.0f) return;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // The outline grows with the text: 1 px up to size 14, 2 px at size 28.
    float o = std::max(1.0f, size / 14.0f);
    ImU32 dark = rgba({0.05f, 0.05f, 0.07f, 0.85f * color.a});
    // Eight dark copies around the text make an outline that reads on light and dark floors alike.
    static const glm::vec2 kAround[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                         {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (glm::vec2 d : kAround)
        list.AddText(font, size, iv(pos + d * o), dark, begin, end, wrapWidth);
    // A second dark copy straight below makes the lower edge heavier, since the dark colour is
    // slightly see-through.
    list.AddText(font, size, iv(pos + glm::vec2(0.0f, o)), dark, begin, end, wrapWidth);
    // The coloured text comes last, on top, with the same wrap width as the dark copies so that
    // all of them break at the same words.
    list.AddText(font, size, iv(pos), rgba(color), begin, end, wrapWidth);
}

void paintCoin(ImDrawList& list, ImFont* font, glm::vec2 center, float radius) {
    // A darker disc shifted down by 12% of the radius reads as the coin's edge. With a radius of
    // 10 it shows 1.2 px below the face.
    list.AddCircleFilled(iv(center + glm::vec2(0.0f, radius * 0.12f)), radius,
                         rgba({0.45f, 0.30f, 0.05f, 1.0f}));
    list.AddCircleFilled(iv(center), radius, rgba({1.0f, 0.80f, 0.20f, 1.0f}));
    list.AddCircle(iv(center), radius * 0.78f, rgba({0.80f, 0.55f, 0.10f, 1.0f}), 0,
                   std::max(1.0f, radius * 0.1f));
    glyph(list, font, center, radius * 1.3f, '$', {0.65f, 0.42f, 0.05f, 1.0f});
}

// A five-pointed star in the tint, point up, with a darker rim.
void star(ImDrawList& list, glm::vec2 c, float r, glm::vec4 tint, float scale) {
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes a tenth of a turn at a time. Even points are the tips at
        // full reach, odd ones the notches at 45% of it.
        const float angle = -1.5707964f + static_cast<float>(i) * 0.62831855f;
        const float reach = i % 2 == 0 ? r : r * 0.45f;
        points[i] = iv(c + glm::vec2(std::cos(angle), std::sin(angle)) * reach);
    }
    // Concave: the inner pentagon, then a triangle for each point, filled
    // without anti-aliasing so the shared edges leave no seams; the rim
    // smooths the outside.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 inner[5];
    for (int i = 0; i < 5; ++i)
        inner[i] = points[i * 2 + 1];
    list.AddConvexPolyFilled(inner, 5, rgba(tint));
    // Each triangle joins a tip to the notches on both sides of it. Adding 9 modulo 10 gives the
    // point before: tip 0 uses notches 9 and 1, tip 2 uses 1 and 3.
    for (int i = 0; i < 5; ++i)
        list.AddTriangleFilled(points[(i * 2 + 9) % 10], points[i * 2], points[i * 2 + 1], rgba(tint));
    // The list is shared with whatever is drawn next, so its anti-aliasing setting has to come
    // back before the rim is stroked.
    list.Flags = flags;
    list.AddPolyline(points, 10, rgba({tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, tint.a}),
                     ImDrawFlags_Closed, std::max(1.0f, 2.0f * scale));
}

void paintSprite(ImDrawList& list, ImFont* font, const SpritePaint& in) {
    SpritePaint p = in;
    if (p.tint.a <= 0.0f) return;
    // The small constant lets dark colours react too: 0.5 becomes 0.625 and black becomes 0.05.
    // Alpha is kept and the result stops at 1.
    if (p.hovered) p.tint = glm::vec4(glm::min(glm::vec3(p.tint) * 1.15f + 0.05f, glm::vec3(1.0f)), p.tint.a);
    // Shrinks the drawing about its centre, 100 px to 94. It has to come before the centre and
    // radius are taken below, and the caller's own box stays as it was.
    if (p.pressed) p.box = UiBox::around(p.box.center(), p.box.size() * 0.94f);

    SpriteLook look = spriteLook(p.kind, p.name);
    glm::vec2 c = p.box.center();
    float r = std::min(p.box.size().x, p.box.size().y) * 0.5f;

    // Horizontal and vertical fills cut any sprite; a ring does its own radial cut.
    bool clip = p.fill < 1.0f && p.fillMethod != FillMethod::Radial360 && p.kind != SpriteKind::Bar;
    if (clip) {
        // The sprite is still drawn at full size and only cut, so its shape is not squeezed as the
        // fill changes. The clip is intersected with the one already active. A bar is left out
        // because it rounds its own shortened fill.
        UiBox shown = fillBox(p.box, p.fillMethod, p.fill);
        list.PushClipRect(iv(shown.min), iv(shown.max), true);
    }

    switch (p.kind) {
    case SpriteKind::Plain:
        // A plain quad takes its colour from the tint alone and ignores the base colour.
        list.AddRectFilled(iv(p.box.min), iv(p.box.max), rgba(p.tint));
        break;
    case SpriteKind::Ring:
        ring(list, p);
        break;
    case SpriteKind::Bar:
        bar(list, p);
        break;
    case SpriteKind::BarBack:
        barBack(list, p);
        break;
    case SpriteKind::Arrow:
        arrow(list, p);
        break;
    case SpriteKind::Outline:
        outline(list, p);
        break;
    case SpriteKind::Panel:
        panel(list, p);
        break;
    case SpriteKind::Coin:
        paintCoin(list, font, c, r);
        break;
    case SpriteKind::IconSwitch:
        badge(list, c, r, look.base * p.tint, p.scale);
        switchGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::IconLock:
        badge(list, c, r, look.base * p.tint, p.scale);
        lockGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::IconUpgrade:
        badge(list, c, r, look.base * p.tint, p.scale);
        upgradeGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::IconCashier:
        badge(list, c, r, look.base * p.tint, p.scale);
        cashierGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::IconSpeed:
        badge(list, c, r, look.base * p.tint, p.scale);
        speedGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::IconNoSeat:
        badge(list, c, r, look.base * p.tint, p.scale);
        noSeatGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::IconStorage:
        badge(list, c, r, look.base * p.tint, p.scale);
        storageGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::IconCutting:
    case SpriteKind::IconWash:
    case SpriteKind::IconMassage:
    case SpriteKind::IconSteamer:
        badge(list, c, r, look.base * p.tint, p.scale);
        kindGlyph(list, p.kind, c, r, p.scale);
        break;
    case SpriteKind::IconReception:
        // Reception uses the cashier's picture, so only the badge colour from spriteLook can tell
        // the two apart.
        badge(list, c, r, look.base * p.tint, p.scale);
        cashierGlyph(list, c, r, p.scale);
        break;
    case SpriteKind::Trash:
        trashGlyph(list, p, look.base);
        break;
    case SpriteKind::Star:
        star(list, c, r, look.base * p.tint, p.scale);
        break;
    case SpriteKind::Kit:
    case SpriteKind::Towel:
    case SpriteKind::Bottles:
    case SpriteKind::Fallback:
        tile(list, font, p, look);
        break;
    }

    // Has to match the push above. Each case leaves the switch by break, so this line is reached;
    // a return added in a case would leave the clip on the shared list.
    if (clip) list.PopClipRect();
}

} // namespace engine
