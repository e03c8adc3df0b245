#pragma once
// ScopedValue: a field of the checker's state that a construct's handler sets for the part
// of the construct it reads. The guard sets it back when the handler returns, by whatever
// path, so a flag never outlives its construct; End() sets it back at an earlier point.
#include <utility>

template <typename T>
class ScopedValue {
public:
    // The field keeps what it holds; it gets that back at the end.
    explicit ScopedValue(T& field) : field(field), after(field) {}
    // The field holds `value` until the end, then what it held before.
    ScopedValue(T& field, T value) : field(field), after(std::move(field)) { field = std::move(value); }
    // The field holds `value` until the end, then `afterValue`, whatever it held before.
    ScopedValue(T& field, T value, T afterValue) : field(field), after(std::move(afterValue)) {
        field = std::move(value);
    }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { End(); }

    // Sets the field back now; the guard does nothing more.
    void End() {
        if (ended) return;
        ended = true;
        field = std::move(after);
    }
    // The field keeps what the construct set: the guard does nothing more.
    void Keep() { ended = true; }

private:
    T& field;
    T after;
    bool ended = false;
};
