#pragma once
#include "engine/core/HandlerList.h"
#include "engine/core/templates/TemplateListener.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

template <class T>
struct FieldKind;

// An event whose listeners come from two places: template listeners bound in the template file to
// methods of components of the same tree (copied on clone), and code subscribers added at run time (not
// copied). Invoke calls the template listeners in file order, then the code subscribers in add order; a
// listener that throws ends the invocation and the exception reaches the caller. `Args` is empty or the
// one argument type, passed as declared (`UsePartData&` lets listeners change the record).
template <class... Args>
class TemplateEvent {
    static_assert(sizeof...(Args) <= 1, "TemplateEvent: at most one argument");

public:
    TemplateEvent& operator+=(Handler<Args...> handler) {
        subscribers_ += std::move(handler);
        return *this;
    }
    TemplateEvent& operator-=(const HandlerKey& key) {
        subscribers_ -= key;
        return *this;
    }

    void Invoke(Args... args) const {
        // Own references: a listener may destroy the component that holds this event.
        const std::shared_ptr<const std::vector<TemplateListener>> listeners = listeners_;
        const HandlerList<Args...> subscribers = subscribers_;
        if (listeners) {
            void* argument = nullptr;
            if constexpr (sizeof...(Args) == 1)
                argument = const_cast<void*>(static_cast<const void*>(std::addressof(args...)));
            for (const TemplateListener& listener : *listeners) listener.Invoke(argument);
        }
        subscribers.Invoke(args...);
    }

    std::size_t templateListenerCount() const { return listeners_ ? listeners_->size() : 0; }
    std::size_t subscriberCount() const { return subscribers_.Count(); }
    const std::vector<TemplateListener>& templateListeners() const {
        static const std::vector<TemplateListener> none;
        return listeners_ ? *listeners_ : none;
    }

    // What listeners with the event's argument must accept.
    static std::optional<ArgumentType> Argument() {
        if constexpr (sizeof...(Args) == 0) {
            return std::nullopt;
        } else {
            using A = std::tuple_element_t<0, std::tuple<Args...>>;
            using Plain = std::remove_cvref_t<A>;
            constexpr bool mutableReference =
                std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
            return ArgumentType{typeid(Plain), mutableReference, TypeRegistry::SimpleName(typeid(Plain))};
        }
    }

private:
    template <class T>
    friend struct FieldKind;

    std::shared_ptr<const std::vector<TemplateListener>> listeners_;  // null when there are none
    HandlerList<Args...> subscribers_;
};

}  // namespace engine
