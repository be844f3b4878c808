#pragma once
// The scene contract: object names, tags, layers and child names that the game looks up,
// compares or sets. A scene that lacks one leaves the looking component without its partner.
#include <string>

namespace hl {
class World;
}

namespace hatchline {

/// Build index of the loader scene; level scenes follow from 1.
inline constexpr int kLoaderSceneIndex = 0;

namespace names {
// Objects looked up by exact name.
inline constexpr char Grabber[] = "Grabber";
inline constexpr char GameDesignManager[] = "GameDesignManager";
inline constexpr char BuyDino[] = "BuyDino";
inline constexpr char TutorialManager[] = "TutorialManager";
inline constexpr char UpgradeSlots[] = "UpgradeSlots";
inline constexpr char UpgradeButtons[] = "UpgradeButtons";
// The level canvas's strip kept clear for the banner ad.
inline constexpr char BannerStrip[] = "BannerStrip";
// The level canvas's notice that no video could be shown.
inline constexpr char NoVideoNotice[] = "NoVideoNotice";
inline constexpr char MoneyUI[] = "MoneyUI";
inline constexpr char Stages[] = "Stages";
inline constexpr char CardsPanel[] = "CardsPanel";
inline constexpr char SpeedUpp[] = "SpeedUpp";
inline constexpr char BattlePath[] = "BattlePath";
inline constexpr char Board[] = "Board";
inline constexpr char CardButton[] = "CardButton";
inline constexpr char CardOpen[] = "CardOpen";
inline constexpr char CardPanel[] = "CardPanel";
inline constexpr char CardStart[] = "CardStart";
inline constexpr char LevelBar[] = "LevelBar";
inline constexpr char StartController[] = "StartController";
inline constexpr char MetPanel1[] = "MetPanel1";
inline constexpr char MetPanel2[] = "MetPanel2";
inline constexpr char MetTut[] = "MetTut";
inline constexpr char MeteorStart[] = "MeteorStart";
inline constexpr char OurCharacter[] = "OurCharacter";
inline constexpr char OurHealth[] = "OurHealth";
inline constexpr char RedBlurImage[] = "RedBlurImage";
inline constexpr char SpeedUpImage[] = "SpeedUpImage";
inline constexpr char StageProgPanel[] = "StageProgPanel";
inline constexpr char SuccVFX[] = "SuccVFX";
inline constexpr char LevelEditorManagerClone[] = "LevelEditorManager(Clone)";

// Names compared with objects entering a lane trigger.
inline constexpr char ArkaEnemy[] = "ArkaEnemy";
inline constexpr char RayLayer[] = "RayLayer";

/// Name of a dino made by a merge or bought as a card: "LV" and its level.
std::string dinoName(int level);
/// Name of an enemy spawned by a boss: "EnemyLV" and its level.
std::string enemyName(int level);
} // namespace names

namespace tags {
inline constexpr char Untagged[] = "Untagged";
inline constexpr char MainCamera[] = "MainCamera";
inline constexpr char drag[] = "drag";
/// The model tag of the highest dino level; lower levels carry "LV" and their level.
inline constexpr char LV12[] = "LV12";
inline constexpr char Platforms[] = "Platforms";
inline constexpr char StartPoint[] = "StartPoint";
inline constexpr char Canvas[] = "Canvas";
inline constexpr char Board[] = "Board";
inline constexpr char OurCharacter[] = "OurCharacter";
inline constexpr char Boss[] = "Boss";
inline constexpr char Enemy[] = "Enemy";
inline constexpr char Base[] = "Base";
inline constexpr char ArkaT[] = "ArkaT";
inline constexpr char OnT[] = "OnT";
inline constexpr char MeteorArea[] = "MeteorArea";
inline constexpr char Piece[] = "Piece";
inline constexpr char EggPiece[] = "EggPiece";
inline constexpr char MoneyCnv[] = "MoneyCnv";
inline constexpr char Money[] = "Money";
inline constexpr char MoneyCollector[] = "MoneyCollector";
inline constexpr char Platform[] = "Platform";
inline constexpr char Player[] = "Player";

/// The model tag of a dino level: "LV" and the level.
std::string levelTag(int level);
} // namespace tags

namespace layers {
// The engine's own.
inline constexpr char Default[] = "Default";
inline constexpr char Water[] = "Water";
inline constexpr char UI[] = "UI";
// The game's, added by registerGameLayers.
inline constexpr char Hold[] = "Hold";
inline constexpr char Raycast[] = "Raycast";
inline constexpr char Platform[] = "Platform";
inline constexpr char PlatformUpgrade[] = "PlatformUpgrade";
inline constexpr char FreeEgg[] = "FreeEgg";
inline constexpr char MeteorArea[] = "MeteorArea";
// Egg shell pieces: they meet only what they can lie on (see setLayerCollisions).
inline constexpr char Piece[] = "Piece";
} // namespace layers

/// Adds the game's layers to the world's registry (those present are kept where they are).
void registerGameLayers(hl::World& world);

namespace children {
// Under a platform.
inline constexpr char BuyEggPrice[] = "BuyEggPrice";
inline constexpr char UpgradeSlotPrice[] = "UpgradeSlotPrice";
inline constexpr char Level[] = "Level";
inline constexpr char Cube[] = "Cube";
inline constexpr char FreeText[] = "FreeText";
// Under a platform's slot.
inline constexpr char Dinosaurs[] = "Dinosaurs";
inline constexpr char UpgradeVFX[] = "UpgradeVFX";
inline constexpr char Platform[] = "Platform";
// Under a dino, an enemy or a boss, and under "OurHealth".
inline constexpr char HealthBar[] = "HealthBar";
inline constexpr char ImageBg[] = "ImageBg";
inline constexpr char ImageBg2[] = "ImageBg2";
inline constexpr char EnemyStart[] = "EnemyStart";
// Under the launch point.
inline constexpr char RotationFixer[] = "RotationFixer";
// Under the base's root.
inline constexpr char EggNest[] = "EggNest";
inline constexpr char EggStages[] = "EggStages";
inline constexpr char EggGlowVFX[] = "EggGlowVFX";
inline constexpr char EggGlow[] = "EggGlow";
// Under towers, tower attackers, weapons and enemies.
inline constexpr char first[] = "first";
inline constexpr char second[] = "second";
inline constexpr char interact[] = "interact";
inline constexpr char ref[] = "ref";
inline constexpr char hitvfx[] = "hitvfx";
inline constexpr char WeaponHitRef[] = "WeaponHitRef";
// Under a slot's buy control, and the slots under the board.
inline constexpr char BuyPlatformSqare[] = "BuyPlatformSqare";
inline constexpr char Cost[] = "Cost";
inline constexpr char CoinIconCost[] = "CoinIconCost";
inline constexpr char CubeOne[] = "Cube (1)";
inline constexpr char Locked[] = "Locked";
inline constexpr char Open[] = "Open";
inline constexpr char Buy[] = "Buy";
// Under the board.
inline constexpr char UpgradePanelOpen[] = "UpgradePanelOpen";
// Under the upgrade buttons.
inline constexpr char Upgrade1[] = "Upgrade1";
inline constexpr char Upgrade2[] = "Upgrade2";
inline constexpr char Upgrade3[] = "Upgrade3";
inline constexpr char Upgrade4[] = "Upgrade4";
inline constexpr char Image[] = "Image";
inline constexpr char Money[] = "Money";
inline constexpr char MoneyAmount[] = "MoneyAmount";
// Under the UI root.
inline constexpr char FullscreenSuccess[] = "FullscreenSuccess";
inline constexpr char FullscreenFail[] = "FullscreenFail";
inline constexpr char FullscreenButton[] = "FullscreenButton";
inline constexpr char StartButton[] = "StartButton";
inline constexpr char LevelBar[] = "LevelBar";
inline constexpr char CoinValue[] = "CoinValue";
inline constexpr char CoinValueFail[] = "CoinValue (1)";
inline constexpr char TotalMoney[] = "TotalMoney";
inline constexpr char TotalMoneyFail[] = "TotalMoney (1)";
// Under an idle money collector or manager.
inline constexpr char Canvas[] = "Canvas";
inline constexpr char TextMP[] = "TextMP";
inline constexpr char MoneyStackPoint[] = "MoneyStackPoint";
// Speed boost: under "SpeedUpImage", and under the board's parent.
inline constexpr char SpeedArrows[] = "SpeedArrows";
inline constexpr char SpeedVFX[] = "SpeedVFX";
// Under a card.
inline constexpr char CardBack[] = "CardBack";
// Under the wheel and a rewarded offer's object.
inline constexpr char anchor[] = "anchor";
inline constexpr char claimBut[] = "claimBut";
inline constexpr char moneyText[] = "moneyText";
// Under "TutorialManager".
inline constexpr char UpgradeTut[] = "UpgradeTut";
inline constexpr char UpgradeTut2[] = "UpgradeTut2";
inline constexpr char TapTapSpeed[] = "TapTapSpeed";
} // namespace children

} // namespace hatchline
