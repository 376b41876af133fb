#pragma once
// One shape for every refusal in the program: a reader, a check or a store answers with its value
// or with a Problem that says what kind of trouble it was, where, and the text that the user's
// sentence quotes. The sentence itself is not made here: the tier that shows the problem turns the
// kind into words in the user's language (cli/translations/ProblemTexts.h), so the core stays free
// of Qt and tests compare kinds, never sentences.
//
// The kind is each domain's own enum, so Problem is a template on it rather than an int beside a
// domain tag: a switch over a profile's problems then lists exactly those, the compiler warns
// (-Wswitch) when a kind is added and one caller forgets it, and a palette's problem cannot be
// passed where a colour text's is expected. The text is std::string in the core and may be
// QString above it, where what is quoted (a path, errno's words) is already a QString.
//
// C++17 has no std::expected; Result is the small part of it this program needs. Result<void, K>
// is the answer of a call that returns nothing but may fail (a store).

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace core {

// No position: the problem is the input's as a whole.
inline constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

template <typename Kind, typename Text = std::string> struct Problem
{
    Kind kind {};
    std::size_t where = kNowhere; // a byte offset or a line number, as the domain documents it
    Text text {}; // what the sentence quotes: a character, a name, the system's reason

    bool operator==(const Problem& o) const
    {
        return kind == o.kind && where == o.where && text == o.text;
    }
    bool operator!=(const Problem& o) const { return !(*this == o); }
};

template <typename T, typename Kind, typename Text = std::string> class Result
{
public:
    using Trouble = Problem<Kind, Text>;

    Result(T value)
        : state_(std::in_place_index<0>, std::move(value))
    { }
    Result(Trouble problem)
        : state_(std::in_place_index<1>, std::move(problem))
    { }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok(): otherwise a bug of the caller's, which std::get reports by throwing.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only when !ok().
    const Trouble& problem() const { return std::get<1>(state_); }

private:
    std::variant<T, Trouble> state_;
};

template <typename Kind, typename Text> class Result<void, Kind, Text>
{
public:
    using Trouble = Problem<Kind, Text>;

    Result() = default;
    Result(Trouble problem)
        : problem_(std::move(problem))
    { }

    bool ok() const { return !problem_; }
    explicit operator bool() const { return ok(); }
    const Trouble& problem() const { return *problem_; }

private:
    std::optional<Trouble> problem_;
};

template <typename Kind, typename Text = std::string>
Problem<Kind, Text> problem(Kind kind, Text text = {}, std::size_t where = kNowhere)
{
    return { kind, where, std::move(text) };
}

} // namespace core
