#pragma once
// Whether a display class can be made only through platform::make<T>(args...): with the pass-key
// it constructs (the route make takes), without it neither as a value (what std::make_shared and a
// local need) nor by a new-expression. The key itself cannot be made outside make.
#include <type_traits>
#include <utility>

#include "platform/display/DisplayObject.hpp"

namespace testsupport {

template <class T, class... A>
concept Newable = requires(A&&... args) { ::new T(std::forward<A>(args)...); };

template <class T, class... A>
concept MadeOnlyThroughMake = std::is_base_of_v<platform::DisplayObject, T> &&
                              std::is_constructible_v<T, platform::MakeKey, A...> &&
                              !std::is_constructible_v<T, A...> && !Newable<T, A...>;

}  // namespace testsupport
