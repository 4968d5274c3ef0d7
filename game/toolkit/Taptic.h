#pragma once
// Haptic presets behind the haptics switch. TapticOn is the engine's own haptics switch, read and written straight
// through (Taptic stores nothing); the settings screen sets it from the saved vibration switch. With the switch off
// no preset plays, Default included.

class Taptic {
public:
    // The haptics switch (the engine's default until the settings apply the saved value).
    static bool TapticOn();
    static void SetTapticOn(bool on);

    static void Selection();
    static void Success();
    static void Warning();
    static void Failure();
    static void Light();
    static void Medium();
    static void Heavy();
    static void RigidImpact();
    static void SoftImpact();
    // The plain device vibration.
    static void Default();
};
