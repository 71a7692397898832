#pragma once
#include "src/app/services/WorldTime.h"
#include "src/translations/TranslationField.h"

#include <string>
#include <vector>

namespace Tavo::testing {

// A world clock that records the reasons a refused warp gives and how often warp was stopped.
class RecordingClock : public WorldTime {
public:
    mutable std::vector<std::string> said;
    int stops = 0;
    void StopTimewarp(bool /*showMessage*/) override { ++stops; }
    void ShowCannotTimewarpMsg(const TranslationField& text, MsgLogger&) const override {
        said.push_back(text.ToText());
    }
    void ShowCannotTimewarpBelowHeightMsg(double height, MsgLogger&, bool) const override {
        said.push_back("below " + std::to_string(static_cast<int>(height)));
    }
};

}  // namespace Tavo::testing
