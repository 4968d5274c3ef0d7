#pragma once
// One cell of the save record: a value that asks for a (throttled) write and announces every change.

#include "engine/core/Event.h"

template <class T>
class StoredValue {
public:
    StoredValue() = default;
    explicit StoredValue(T initial) : value(initial) {}

    T Value() const { return value; }
    // Stores a new value: a write request to the save system first, then OnValueChanged. The same value again
    // does nothing.
    void SetValue(T newValue);
    // Raised with the new value after each change.
    engine::Event<T> OnValueChanged;

    // Sets the value as read from storage: no event, no write.
    void Load(T stored) { value = stored; }

private:
    T value{};
};

void RequestSave();  // SaveLoadSystem::Instance()->Save(), kept out of this header

template <class T>
void StoredValue<T>::SetValue(T newValue) {
    if (newValue == value) return;
    value = newValue;
    RequestSave();
    OnValueChanged.Raise(newValue);
}
