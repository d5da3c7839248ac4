/*
 * Holds the picture's name, its visible rectangle and the chosen sheet cell, and marks the widget
 * changed when one of them differs. setTextureNum and TexPixel store their number without marking
 * it.
 */
#include "platform/ui/Texture.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"

namespace ui {

void Texture::SetTextureName(std::string name) {
    if (name == textureName) return;
    textureName = std::move(name);
    MarkChanged();
}

void Texture::SetUvRect(UvRect value) {
    if (value == uvRect) return;
    uvRect = value;
    MarkChanged();
}

void Texture::selectTextureNum(int value) {
    // Fill sellectTexture first: a number is kept even when its cell is missing, and choosing it
    // again returns here without another lookup.
    if (value == selectNum) return;
    selectNum = value;
    if (value == 0) {
        SetUvRect({0.0f, 0.0f, 0.0f, 0.0f});
    } else if (value < 0 || static_cast<std::size_t>(value) >= sellectTexture.size()) {
        // Drawn as nothing rather than reading past the sheet's cells.
        logging::Warning("texture {0}: cell {1} is not on its sheet of {2} cells", GetObject()->Path(), value,
                         sellectTexture.size());
        SetUvRect({0.0f, 0.0f, 0.0f, 0.0f});
    } else {
        SetUvRect(sellectTexture[static_cast<std::size_t>(value)]);
    }
    // Needed when the new cell has the same rectangle, since SetUvRect then returns without
    // marking.
    MarkChanged();
}

void Texture::setTextureNumModeOne(int value) {
    if (value == modeNum) return;
    modeNum = value;
    MarkChanged();
}

void Texture::setTextureNum(int value) { textureNum = value; }

void Texture::TexPixel(float value) { Mempixel = value; }

}  // namespace ui
