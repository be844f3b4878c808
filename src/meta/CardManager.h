#pragma once
// One card of the collection: opened with its unlock button, then a buy button that puts a
// dino of the card's level straight onto the march path.
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace hatchline {

class CardManager : public hl::ComponentBase<CardManager> {
  public:
    /// Price of one dino from this card.
    float _Price = 0;
    /// The dino level the card stands for, 1 to 8.
    int cardID = 0;
    /// Balance needed to open the card.
    float openCardPrice = 0;
    int isOpen = 0;
    /// The unlock price button, the card's child 1 (none on card 1).
    hl::Handle<hl::SceneObject> priceButton;
    hl::SpriteShape closedCard = hl::SpriteShape::Rect;
    hl::SpriteShape openCard = hl::SpriteShape::RoundedRect;
    hl::Handle<hl::SceneObject> nextCardButton;

    void start() override;
    /// The card's look from the saved state.
    void SetCards();
    /// The unlock button's action; `nextCardPrice` is the next card's unlock button.
    void OpenNewCard(hl::Handle<hl::SceneObject> nextCardPrice);
    /// The open card's action: buys a dino of the card's level.
    void InstantiateDino();

    hl::Routine CardHelper(int revealIndex);
    hl::Routine BuyControl();

    void visitRefs(hl::RefVisitor& visit) override { visit(priceButton, nextCardButton); }

  private:
    void setLook(hl::SpriteShape sprite, bool interactable);
};

/// Uncovers a card once its level has been launched.
class CardUnlocked : public hl::ComponentBase<CardUnlocked> {
  public:
    int cardID = 0;

    void start() override;
    void CardKontrol();
};

} // namespace hatchline
