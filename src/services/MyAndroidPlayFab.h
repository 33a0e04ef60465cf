#pragma once

#include "services/MyRealPlayFab.h"

// The backend client in use: it logs in with the device's id (engine::Device::UniqueIdentifier),
// creating the backend account on the first login.
class MyAndroidPlayFab : public MyRealPlayFab {
protected:
    std::string deviceString() const override { return "Android Device"; }
    std::string getDeviceId() override;
    void apiLogin(TextAction playFabIdCallback, TextAction errorReportCallback) override;
};
