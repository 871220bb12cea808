/*
 * Looks up the icon's current sprite in a list each frame and shows the text stored at the same
 * index.
 */
#include "game/presentation/PadWords.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void PadWords::visitFields(engine::FieldVisitor& v) {
    v.visit("icon", icon);
    v.visit("words", words);
    v.visit("sprites", sprites);
    v.visit("texts", texts);
    // The two lists are paired by index, so unequal lengths would leave a sprite without words or
    // words without a sprite.
    v.check("texts", texts.size() == sprites.size(),
            "must hold one text for each of the sprites (" + std::to_string(sprites.size()) + "), not " +
                std::to_string(texts.size()));
}

void PadWords::update() {
    if (!icon || !words) return;
    std::string_view shown;
    // A hidden icon or an unlisted sprite leaves `shown` empty; if a sprite is listed twice, the
    // later text wins.
    if (icon->gameObject().activeInHierarchy())
        for (size_t i = 0; i < sprites.size() && i < texts.size(); ++i)
            if (sprites[i] == icon->sprite) shown = texts[i];
    if (words->text != shown) words->setText(shown);
}
