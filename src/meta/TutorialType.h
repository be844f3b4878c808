#pragma once
// Names of the hint panels that TutorialManager opens.

namespace hatchline {

class TutorialType {
  public:
    static constexpr char TapAndHold[] = "TapAndHold";
    static constexpr char TapTap[] = "TapTap";
    static constexpr char Swerve[] = "Swerve";
    static constexpr char DragAndMove[] = "DragAndMove";
    static constexpr char SlideLeft[] = "SlideLeft";
    static constexpr char SlideRight[] = "SlideRight";
};

} // namespace hatchline
