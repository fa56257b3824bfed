#pragma once

namespace Tov {

// Told around every reset of the graphics device: lost first (free what lives on the
// device), reset afterwards (make it again).
class DeviceResetListener {
public:
    virtual ~DeviceResetListener() = default;
    virtual void OnDeviceLost() = 0;
    virtual void OnDeviceReset() = 0;
};

}  // namespace Tov
