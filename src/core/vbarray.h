// Fixed-bound arrays of the host language: created with their bounds
// (lower bound 0 here), every element 0 or empty; an index outside the
// bounds, or any access to an array that does not exist (before it is
// created or after it is destroyed), raises 9 "Subscript out of range".
#pragma once

#include <cstdint>
#include <vector>

#include "core/error.h"

namespace kb {

template <class T>
class VbArray {
public:
    VbArray() = default;
    explicit VbArray(std::int32_t upper) { create(upper); }

    // Creates the array 0 To upper with every element reset.
    void create(std::int32_t upper) { data_.assign(static_cast<std::size_t>(upper) + 1, T{}); exists_ = true; }
    // Destroys the array: it no longer exists.
    void destroy() { data_.clear(); data_.shrink_to_fit(); exists_ = false; }
    bool exists() const { return exists_; }
    // UBound; raises 9 when the array does not exist.
    std::int32_t upper() const { check(0); return static_cast<std::int32_t>(data_.size()) - 1; }

    T& operator[](std::int32_t i) { check(i); return data_[static_cast<std::size_t>(i)]; }
    const T& operator[](std::int32_t i) const { check(i); return data_[static_cast<std::size_t>(i)]; }

private:
    void check(std::int32_t i) const {
        if (!exists_ || i < 0 || static_cast<std::size_t>(i) >= data_.size()) raise(err::SubscriptOutOfRange);
    }
    std::vector<T> data_;
    bool exists_ = false;
};

// Two-dimensional: (0 To upper1, 0 To upper2).
template <class T>
class VbArray2 {
public:
    void create(std::int32_t upper1, std::int32_t upper2) {
        n1_ = upper1 + 1;
        n2_ = upper2 + 1;
        data_.assign(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_), T{});
        exists_ = true;
    }
    void destroy() { data_.clear(); data_.shrink_to_fit(); n1_ = n2_ = 0; exists_ = false; }
    bool exists() const { return exists_; }
    std::int32_t upper(int dimension) const {
        check(0, 0);
        return (dimension == 1 ? n1_ : n2_) - 1;
    }
    T& operator()(std::int32_t i, std::int32_t j) { check(i, j); return data_[index(i, j)]; }
    const T& operator()(std::int32_t i, std::int32_t j) const { check(i, j); return data_[index(i, j)]; }

private:
    std::size_t index(std::int32_t i, std::int32_t j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(n2_) + static_cast<std::size_t>(j);
    }
    void check(std::int32_t i, std::int32_t j) const {
        if (!exists_ || i < 0 || j < 0 || i >= n1_ || j >= n2_) raise(err::SubscriptOutOfRange);
    }
    std::vector<T> data_;
    std::int32_t n1_ = 0, n2_ = 0;
    bool exists_ = false;
};

}  // namespace kb
