#pragma once
// The few list operations the work desk's queues and the roster's trash list
// need: membership, and removal of the first entry as a list removes it.
#include <algorithm>
#include <vector>

template <class T> bool listContains(const std::vector<T*>& list, const T* entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Removes the first occurrence; false when it was not listed.
template <class T> bool listRemoveFirst(std::vector<T*>& list, const T* entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T> void listRemoveAll(std::vector<T*>& list, const T* entry) {
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}
