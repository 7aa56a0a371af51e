/*
 * Checks the pure functions that choose first-run quality and resolution levels from a device's
 * values, and the scale factor for a stored screen width. Nothing is saved or shared between the
 * cases.
 */
#include <gtest/gtest.h>

#include "game/core/SettingsManager.h"

using namespace vt;

TEST(Settings, FirstRunLevelsFollowTheDevice)
{
    struct Case {
        DeviceValues device;
        QualityLevel quality, resolution;
    };
    // The rows sit at the limits. The first two differ only in 800 against 900, which lifts
    // quality but not resolution. In the last, 1299 of ram keeps both levels low however high the
    // other values are.
    const Case cases[] = {
        {{3000, 800, 50}, QualityLevel::Medium, QualityLevel::High},
        {{3000, 900, 50}, QualityLevel::High, QualityLevel::High},
        {{1300, 0, 39}, QualityLevel::Low, QualityLevel::Medium},
        {{2799, 0, 40}, QualityLevel::Medium, QualityLevel::Medium},
        {{1299, 4000, 99}, QualityLevel::Low, QualityLevel::Low},
    };
    for (auto& c : cases) {
        EXPECT_EQ(SettingsManager::QualityFor(c.device), c.quality) << c.device.ram;
        EXPECT_EQ(SettingsManager::ResolutionFor(c.device), c.resolution) << c.device.ram;
    }
}

TEST(Settings, ResolutionFactorsByStoredWidth)
{
    EXPECT_FLOAT_EQ(SettingsManager::ResolutionFactor(2560, QualityLevel::Low), 0.5f);
    EXPECT_FLOAT_EQ(SettingsManager::ResolutionFactor(1920, QualityLevel::Medium), 0.75f);
    // One pixel decides: 1281 still belongs to the wider band, and 1280 is the first width drawn
    // in full at High.
    EXPECT_FLOAT_EQ(SettingsManager::ResolutionFactor(1281, QualityLevel::High), 0.9f);
    EXPECT_FLOAT_EQ(SettingsManager::ResolutionFactor(1280, QualityLevel::High), 1.0f);
    EXPECT_FLOAT_EQ(SettingsManager::ResolutionFactor(800, QualityLevel::Low), 0.8f);
}
