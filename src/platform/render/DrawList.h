#pragma once
// What one frame shows, as plain data: the engine fills it from the scene, a front end draws
// it. Nothing here knows OpenGL.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"

namespace hl {

class Portrait;

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model;
    Color color;
    int layer = 0; // the object's layer, so a front end can give a layer its own look
};

/// Built-in sprite shapes of the interface (no image files are shipped).
enum class SpriteShape { Rect, RoundedRect, Circle, Coin, Padlock, Arrow, Hand, Star, Gear };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct UiDraw {
    enum class Kind { Image, Text } kind = Kind::Image;
    /// Rectangle in pixels, bottom-left origin; for world-space widgets the rectangle is in
    /// the widget's local units and `model` places it in the world.
    float x = 0, y = 0, w = 0, h = 0;
    /// Screen-space: degrees counter-clockwise about the rectangle's centre (world-space
    /// widgets carry their rotation in `model`).
    float rotation = 0;
    bool world = false;
    Mat4 model;
    Color color;
    SpriteShape sprite = SpriteShape::Rect;
    FillMethod fill = FillMethod::None;
    float cornerRadius = 0; // RoundedRect: in the same units as the rectangle
    float fillAmount = 1.f;
    int fillOrigin = 0; // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom...
    std::string text;
    float fontSize = 32.f; // pixels (screen) or local units (world)
    TextAlign align = TextAlign::Center;
    bool bold = false;
    /// Image: shows this model's picture, fitted into the rectangle and tinted by `color`,
    /// instead of `sprite`; `silhouette` shows only its outline, filled with `color`.
    std::shared_ptr<const Portrait> portrait;
    bool silhouette = false;
    /// A word wider than the rectangle sets the label smaller instead of running past it.
    bool shrinkToFit = true;

    /// A rectangle of `color` cut to `sprite`.
    static UiDraw image(float x, float y, float w, float h, Color color,
                        SpriteShape sprite = SpriteShape::Rect) {
        UiDraw d;
        d.x = x, d.y = y, d.w = w, d.h = h;
        d.color = color;
        d.sprite = sprite;
        return d;
    }
    /// `text` set inside a rectangle.
    static UiDraw label(float x, float y, float w, float h, std::string text, float fontSize, Color color,
                        bool bold = false, TextAlign align = TextAlign::Center) {
        UiDraw d;
        d.kind = Kind::Text;
        d.x = x, d.y = y, d.w = w, d.h = h;
        d.text = std::move(text);
        d.fontSize = fontSize;
        d.color = color;
        d.bold = bold;
        d.align = align;
        return d;
    }
};

struct DrawList {
    int width = 540, height = 960; // the screen in pixels
    Mat4 view;                     // world to camera (left-handed, camera looks along +z)
    Mat4 projection;
    Vec3 cameraPosition;
    Vec3 lightDirection{0.4f, -1.f, 0.3f}; // direction the light travels
    Color clearColor{0.55f, 0.78f, 0.95f, 1.f};
    std::vector<MeshDraw> meshes;
    std::vector<UiDraw> worldUi;  // world-space widgets and labels, drawn after the meshes
    std::vector<UiDraw> screenUi; // screen-space interface in drawing order, on top
};

} // namespace hl
