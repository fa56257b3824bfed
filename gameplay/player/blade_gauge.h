#pragma once

struct BladeBlock;
struct BladeEnergyBlock;

// The blade's energy gauge: a limit A, the energy B under it and a cancel buffer C above B.
//
// After every operation B <= A <= 100; while reloading or crashed A = B, and regeneration
// raises both until B reaches 100, which makes the gauge normal again. Costs are taken from C
// first while it is above B; C is dropped as soon as it no longer is. A normal gauge whose
// limit falls to kFloor or below is crashed: A = kFloor, B = C = 0.
class BladeGauge {
public:
    enum STATE { STATE_NORMAL = 0, STATE_RELOADING = 1, STATE_CRASHED = 2 };

    static constexpr float kFull = 100.0f;
    static constexpr float kFloor = 25.0f;

    explicit BladeGauge(const BladeEnergyBlock* energy) : energy_(energy) {}

    // Regeneration offered per frame and by items; both return the energy left for the next
    // receiver, and give nothing (0) for x <= 0.
    float Regen(float x);
    float ItemRegen(float x);

    void Use(float energy_cost, float limit_cost);
    // Pays x through the exhaust rates; crashes the gauge when the limit falls to the floor.
    void Exhaust(float x);

    // A frame of the normal gauge: the buffer decays unless the blade is charging. A reloading
    // or crashed gauge turns normal once its energy is full.
    void Step(bool charging);

    void Crash();
    void Refill();
    void StartReload();
    void FillBuffer() { buffer_ = kFull; }
    // A charge drains the limit no lower than the floor.
    void KeepAboveFloor();

    // The blade's strength from the limit and the larger of energy and buffer.
    float AttackFactor(const BladeBlock& blade) const;
    // The red part of the bars: the energy itself while it is low or the gauge is refilling.
    float RedRatio() const;

    STATE State() const { return state_; }
    float Limit() const { return limit_; }
    float Energy() const { return energy_value_; }
    float Buffer() const { return buffer_; }
    bool IsNormal() const { return state_ == STATE_NORMAL; }
    // A charge needs more than the floor of energy or buffer.
    bool HasChargeEnergy() const;

    void SetForTest(STATE state, float limit, float energy, float buffer)
    {
        state_ = state;
        limit_ = limit;
        energy_value_ = energy;
        buffer_ = buffer;
    }

private:
    float RegenBy(float x, float energy_rate, float limit_rate, float refill_rate);

    const BladeEnergyBlock* energy_;
    STATE state_ = STATE_NORMAL;
    float limit_ = kFull;
    float energy_value_ = kFull;
    float buffer_ = 0;
};
