#pragma once
// The level interface's common part: finds the start, continue and retry buttons and the two
// results screens, binds the buttons once, and shows or hides the screens.
#include "core/Singleton.h"

namespace hl {
class Button;
class Text;
} // namespace hl

namespace hatchline {

class UIBaseManager : public hl::ComponentBase<UIBaseManager, Singleton<UIBaseManager>> {
  public:
    /// Handler type of the level events: no arguments, no result.
    using GameStatus = void();

    hl::Handle<hl::Button> tapToStartBtn;
    hl::Handle<hl::Button> tapToRetryBtn;
    hl::Handle<hl::Button> tapToContinue;
    hl::Handle<hl::SceneObject> successPanel;
    hl::Handle<hl::SceneObject> failPanel;
    hl::Handle<hl::Text> levelText;
    /// Makes the interface invisible, for capture videos.
    bool isCpiVideo = false;

    /// Runs on the first frame.
    void start() override;
    virtual void TapToContinue();
    virtual void TapToRetry();
    virtual void TapToStart();
    virtual void SuccesGame();
    virtual void FailGame();

    void CPIVideo();

    void visitRefs(hl::RefVisitor& visit) override {
        visit(tapToStartBtn, tapToRetryBtn, tapToContinue, successPanel, failPanel, levelText);
    }

  private:
    void InitObjects();
    void AddListeners();
};

} // namespace hatchline
