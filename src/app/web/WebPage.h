#pragma once
// What the game tells the page around the canvas (shell.html's `hlPage`): the first frame,
// scene changes, messages for the player, a failed run.
#include <string>

namespace hl::web {

/// The canvas's CSS size and the screen's device pixel ratio.
struct CanvasSize {
    double cssWidth = 0, cssHeight = 0, ratio = 1;
};
CanvasSize canvasSize();

void firstFrame();
/// Each frame once drawn, while its pixels can still be read (before the browser shows it).
void frameDrawn();
/// The scene now drawn (the loader is 0, levels follow).
void sceneShown(int index);
/// A line the player must see (a save set aside); stays until dismissed.
void showMessage(const std::string& text);
/// The run stopped; the page says so instead of a frozen canvas.
void showFailure(const std::string& text);
/// Calls hatchline_flush when the page is being left (pagehide), so the last changes reach the save.
void flushOnLeave();

} // namespace hl::web
