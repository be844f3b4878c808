#pragma once
// Joystick steering of a template level's player: the on-screen stick moves and turns it on
// the ground plane and switches its walk and idle animations. Disabled until the level starts.
#include <string>

#include "platform/core/Component.h"

namespace hl {
class CharacterController;
class Joystick;
} // namespace hl

namespace hatchline {

class JoystickControl : public hl::ComponentBase<JoystickControl> {
  public:
    hl::Handle<hl::Joystick> screenJoystick;
    hl::Handle<hl::CharacterController> characterController;
    /// Ground speed in units per second at full stick.
    float movSpeed = 0;
    /// Turning speed in degrees per second.
    float rotSpeed = 0;
    /// Tag of the on-screen joystick's object (a scene setting).
    std::string joystickTag = "Joystick";

    /// Level start: enables the scene's joystick mover.
    void GameStarted();
    void SetPosition();
    void SetRotation();
    void SetAnimation();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void visitRefs(hl::RefVisitor& visit) override { visit(screenJoystick, characterController); }

  private:
    float horizontal() const;
    float vertical() const;
};

} // namespace hatchline
