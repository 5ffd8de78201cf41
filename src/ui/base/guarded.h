#pragma once

#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kelvor {

class Dialogs;

// Runs a user action; an error escaping it is shown in an error dialog with
// its text, and the program goes on. Every event handler of every window
// runs through here: an exception must never cross Qt's signal machinery.
void guarded(Dialogs& dialogs, const std::function<void()>& action);

namespace detail {

// Calls `action` with the first N of `args`, the most it takes, as Qt does
// for a slot that takes fewer arguments than its signal.
template <std::size_t N, typename Action, typename... Args>
void callWithLeading(const Action& action, const std::tuple<const Args&...>& args) {
    const auto call = [&]<std::size_t... I>(std::index_sequence<I...>) {
        if constexpr (std::is_invocable_v<const Action&,
                                          std::tuple_element_t<I, std::tuple<const Args&...>>...>)
            action(std::get<I>(args)...);
        else
            callWithLeading<N - 1>(action, args);
    };
    call(std::make_index_sequence<N>{});
}

} // namespace detail

// Connects `signal` of `sender` to `action`, run through guarded(), while
// `context` lives. `action` takes the signal's arguments, or the first few
// of them.
template <typename Sender, typename Signal, typename Action>
QMetaObject::Connection connectGuarded(Dialogs& dialogs, Sender* sender, Signal signal,
                                       const QObject* context, Action action) {
    return QObject::connect(sender, signal, context, [&dialogs, action](const auto&... args) {
        guarded(dialogs, [&] {
            detail::callWithLeading<sizeof...(args)>(action, std::forward_as_tuple(args...));
        });
    });
}

// The same for a member function of `receiver`, as Qt's own connect takes
// one: `connectGuarded(dialogs, &logic, &Logic::changed, this,
// &Window::refresh)`.
template <typename Sender, typename Signal, typename Receiver, typename Result, typename... Args>
QMetaObject::Connection connectGuarded(Dialogs& dialogs, Sender* sender, Signal signal,
                                       Receiver* receiver, Result (Receiver::*method)(Args...)) {
    return connectGuarded(dialogs, sender, signal, static_cast<const QObject*>(receiver),
                          [receiver, method](const std::remove_cvref_t<Args>&... args) {
                              (receiver->*method)(args...);
                          });
}

} // namespace kelvor
