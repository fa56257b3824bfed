#pragma once

struct OverdriveBlock;

// The overdrive gauge: 0 to 300, one level per 100, 100 at the start. Regeneration fills it
// up to 300 and passes on what the gauge leaves; a full gauge passes everything on.
class OverdriveGauge {
public:
    static constexpr float kMax = 300.0f;
    static constexpr float kLevelSize = 100.0f;
    static constexpr float kStart = 100.0f;
    static constexpr int kMaxLevel = 3;

    explicit OverdriveGauge(const OverdriveBlock& data) : data_(data) {}

    // Both return the energy left for the next receiver.
    float Regen(float x);
    float ItemRegen(float x);
    // Never below 0.
    void Pay(float cost);
    void Reset() { value_ = kStart; }

    float Value() const { return value_; }
    int Level() const;
    // The bar: full at 300 and over, else the share of the current level that is filled.
    float BarRatio() const;

    void SetForTest(float value) { value_ = value; }

private:
    float RegenBy(float x, float rate);

    const OverdriveBlock& data_;
    float value_ = kStart;
};
