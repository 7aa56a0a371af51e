/*
 * Turns names into both enum values and lookup strings. TextLoaderManager::GetText takes a TextIds
 * value, converts it with ToString and searches the table's rows for a stringID that equals that
 * spelling exactly, so TextIds::Fuel finds the row "Fuel". The spelling of a key is therefore
 * data: renaming one here without renaming its rows makes the lookup return an empty string, with
 * no compile error. This holds for oddly spelled keys too, such as WaitingForOponent.
 * SuportedLanguages then decides which of the row's texts is returned.
 */
#pragma once
// The keys of the language table (assets/XML/GameTextXML.xml), in the table's order, and the
// languages it holds. Screens look a text up by the name of its key. The settings save the
// language as its integer, so the languages keep their values.
#include "engine/io/Enum.h"

namespace vt {

// TextLoaderManager holds one of these as the current language, EN until another is set, and
// passes it to the matching row to pick the text. Order matters because the saved integer follows
// from the position: a language inserted between ES and DE would move DE, IT and PT up by one, and
// a player who had saved DE would come back in the new language. Adding after PT moves nothing. A
// new language also depends on TextLoaderManager::ToUpper, which capitalises Latin-1 and Latin
// Extended-A letters only; Cyrillic or Greek text, for example, would stay in lower case.
VT_ENUM(SuportedLanguages, EN, FR, ES, DE, IT, PT)

VT_ENUM(TextIds, About, PrivacyPolicy, Cloud, Save, Load, Login, Game, Register, CoolGames,
        TakeALookAtMoreGames, Free, Coins, Install, Successful, Failed, Waiting, Settings, Units, Language,
        Volume, Graphics, Resolution, On, Off, Subscribe, Follow, FollowUs, Us, YourProgressWillBeLost, Yes,
        No, Buy, Shop, Watch, Credits, JobComplete, Points, Continue, FlightQuality, Statistics, JobFailed,
        Rescue, ItsGreat, NeedsWork, RateOurGame, Select, Jobs, Damage, Repair, Fuel, Refuel, Sleep, Rest,
        SteeringMode, TiltSensitivity, Low, Medium, High, Cancel, FlewDistance, PlayTime, JobsDone, ViewScore,
        SubmitScore, Level, Range, Seats, TopSpeed, Price, Career, New, Speed, Ground, SeaLevel, Restart,
        Video, Weight, GetMoney, LandingOptions, Autolanding, Path, Pilot, Land, DailyReward, Text, Paint,
        ChangePlane, Map, Customize, Left, Right, Wing, Slot, Apply, Discard, Write, ColorText, Body, Tail,
        SelectYourHomeAirport, Play, GetLicence, SetAcceleration, DriveToDestination, GotoTakeOff,
        TakeOffTutorial, PleasePutYourSeatBelt, TakeOffSeatBelt, SeatBeltPenalty, LowAltitude, PleaseReach,
        PressArrowToLift, CloseLandingGear, OpenLandingGear, TutorialRadar, TutorialSkipTime, ComingSoon,
        TutorialFollowCircles, TutorialReduceSpeed, TutorialVSpeed, TutorialFollowArrows, TutorialComplete,
        Welcome, PressTiltToLift, PressJoystickToLift, Direction, Destination, PilotLicense, SeatBelt,
        HighAltitude, StallSpeed, TutorialBreak, Share, Achievements, TutorialReduceSpeedGreen, ChooseControl,
        Normal, Simulation, ControlType, ChooseControlType, TiltCalibrateInfo1, TiltCalibrateInfo2, Fly, Your,
        Create, Join, Room, Name, Random, Private, Connecting, Connected, NotConnectingPrivateRoom,
        PrivateRoomErrorText, RoomName, ShareRoom, RoomShareText, WaitingForOponent, FailedToConnect,
        ConnectionErrorTitle, ConnectionErrorBody, Disconnected, Multiplayer, Keyboard, Joystick, Arrows,
        Tilt, Garage, Pause, Calibrate, QuitGame, Key, ShiftKey, ControlKey, SpaceKey, SettingsShort,
        CloudShort, Post, MoreGames, View3D, Exit, Menu, Photo, Password, NameLength, NameSpaces,
        PasswordLength, WrongNameOrPassword, NameTaken, AchievementUnlocked, NoScoresYet, NoScoreOfYoursYet,
        AllTimeEarnings, Earnings, Distance, Experience, Time, EngineFailure, PicturePathCopied,
        PictureNotShared, Shared, LinkCopied, ReachedMaxUsers, TryingNewThings, TryingNewThingsGoal, Trainee,
        TraineeGoal, SecondOfficer, SecondOfficerGoal, SeniorFirstOfficer, SeniorFirstOfficerGoal, Dedicated,
        DedicatedGoal, FlyingIsMyCalling, FlyingIsMyCallingGoal, ILikePlanes, ILikePlanesGoal, FirstOfficer,
        FirstOfficerGoal, BeThereInAFlash, BeThereInAFlashGoal, Captain, CaptainGoal, PuttingInTheHours,
        PuttingInTheHoursGoal, SeniorCaptain, SeniorCaptainGoal, SubscribeOnYoutube, FollowUsOnInstagram,
        LikeUsOnFacebook, Like, RightWing, LeftWing, Knots, NewBadge, Days, You, CrashedAtDestination,
        CrashedEnRoute, Crashed, RescueAtDestinationOnly, NoRescueVideo, AutolandNeedsCoins,
        TimeSpeedNeedsHeight, TimeSpeedBought, ClearedForTakeOff, TaxiTooFast, NotOnRunway, Advert,
        RoomFullPressPlay, RoomFullWaitForOwner, RestrictedAirSpace, SeasonStage1Completed,
        SeasonStage2Completed, SeasonStage3Completed, ShareDescription, GoTo, SosRescueInfo, SignInWhy,
        NoseHeldDown, NoseHeldUp, PitchKeysStay, ShareGivesAircraft)

} // namespace vt
