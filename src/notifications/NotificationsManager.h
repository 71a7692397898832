#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {

// The device's local notifications: asks for permission and schedules the game's reminders.
class NotificationsManager : public engine::Behaviour {
public:
    static inline engine::Ref<NotificationsManager> main;

    // Run by the home screen once its start questions are answered; nothing until notifications exist.
    static inline std::function<void()> TryShowLocalNotifications = [] {};

protected:
    void OnCreate() override;
};

}  // namespace Tavo
