/*
 * Declares the enumerations that name what can be loaded: scenes, interfaces and popups.
 * LoadingType tells those three kinds apart, and InterfaceLoadingType holds the choice between a
 * loading screen and an interface animation. There is no logic here, only values.
 */
#pragma once
// The names of scenes, screens and popups: each is addressed by the text of its value.
#include "engine/io/Enum.h"

namespace vt {

// Since a value's own text is the address, its spelling counts down to the last letter. Renaming
// Garage here, for example, has to be matched wherever that scene is known by name; the same goes
// for the interfaces and popups below.
VT_ENUM(SceneNames, MainScene, TitleScreen, Garage, Game, ARScene, MultiplayerWaiting, MultiplayerGame)

VT_ENUM(GUIInterfaceNames, TitleScreenInterface, InGameInterface, GarageInterface, MapInterface,
        BuyPlanesInterface, CustomizeInterface, CustomizeTextInterface, CustomizePaintInterface, ARInterface,
        MultiplayerInterface, MultiplayerWaitingInterface, MultiplayerInGameInterface)

VT_ENUM(PopupNames, ParentPopup, ExitPopup, InstallGamesPopup, LevelCompletePopup, LevelFailPopup,
        SaveLoadCloudPopup, CloudPopup, SettingsPopup, DollarsShopPopup, DailyRewardPopup, AboutPopup,
        SubscribePopup, RatePopup, InGameMenuPopup, SelectMissionPopup, ServicesPopup, MapPopup, SOSPopup,
        StatisticsPopup, AreYouSurePopup, LandingOptionsPopup, TutorialGetLicence, TutorialAcceleration,
        TutorialGotoTakeOff, TutorialTakeOff, TutorialPressArrowToLift, TutorialCloseLandingGear,
        TutorialOpenLandingGear, TutorialRadar, TutorialSkipTime, TutorialFollowCircles, TutorialReduceSpeed,
        TutorialVSpeed, TutorialFollowArrows, TutorialComplete, TutorialBrake, TutorialReduceSpeedGreen,
        TutorialPausePopup, TutorialControlSelect, TutorialPressJoystickToLift, TutorialPressTiltToLift,
        TutorialSimulation, CalibrateTiltPopup, PrivateRoomErrorPopup, MultiplayerErrorPopup,
        MultiplayerPausePopup, MultiplayerLevelFailPopup, MultiplayerLevelCompletePopup, MultiplayerMapPopup,
        CrossPromoPopup, SpecialMissiosPopup, ClaimPrizePopup)

VT_ENUM(LoadingType, Scene, Interface, Popup)
VT_ENUM(InterfaceLoadingType, UseLoadingScreen, UseInterfaceAnimation)

} // namespace vt
