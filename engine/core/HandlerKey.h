#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

namespace detail {
template <class M>
struct MemberClass;
template <class R, class C>
struct MemberClass<R C::*> {
    using type = C;
};
template <class M>
concept MemberFunction = std::is_member_function_pointer_v<M>;
}  // namespace detail

// Identity of a handler in a HandlerList, so that whoever added it can remove it again: either the bound
// object plus which of its member functions, or an explicit tag (with an optional id) chosen by the adder.
class HandlerKey {
public:
    HandlerKey() = default;

    // Binding the same member on the same object twice gives equal keys.
    template <class T, detail::MemberFunction M>
    HandlerKey(const T* object, M function) {
        static_assert(sizeof(M) <= sizeof(function_),
                      "HandlerKey: member function pointer larger than 16 bytes");
        // Keyed on the member's own class, so a derived pointer and its base subobject give the same key
        // even where multiple inheritance moves the address.
        object_ = static_cast<const typename detail::MemberClass<M>::type*>(object);
        std::memcpy(function_.data(), &function, sizeof(M));
    }

    explicit HandlerKey(const void* tag, std::uint64_t id = 0) : object_(tag) {
        std::memcpy(function_.data(), &id, sizeof id);
    }

    const void* object() const { return object_; }

    friend bool operator==(const HandlerKey&, const HandlerKey&) = default;

private:
    const void* object_ = nullptr;
    std::array<unsigned char, 16> function_{};  // member pointer bytes, or the tag's id; zero-padded
};

}  // namespace engine
