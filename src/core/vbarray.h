// Fixed-bound arrays of the host language: created with their bounds
// (lower bound 0 here), every element 0 or empty; an index outside the
// bounds, or any access to an array that does not exist (before it is
// created or after it is destroyed), raises 9 "Subscript out of range".
//
// reserve(count) makes room for a later create() of that many elements
// without touching the contents or the bounds: a caller that must size
// several arrays all or nothing reserves them all first (the only step that
// can run out of memory) and then creates them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/zeroed_memory.h"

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

    [[gnu::always_inline]] T& operator[](std::int32_t i) {
        check(i);
        return data_[static_cast<std::size_t>(i)];
    }
    [[gnu::always_inline]] const T& operator[](std::int32_t i) const {
        check(i);
        return data_[static_cast<std::size_t>(i)];
    }
    // The same element, written as the host language indexes: a(i).
    [[gnu::always_inline]] T& operator()(std::int32_t i) { return (*this)[i]; }
    [[gnu::always_inline]] const T& operator()(std::int32_t i) const { return (*this)[i]; }

    // Bytes of one element; reserve(count) makes room for count elements.
    static constexpr std::size_t kElementBytes = sizeof(T);
    void reserve(std::size_t count) { data_.reserve(count); }
    // Bytes held by the elements (the room reserved included).
    std::size_t capacityBytes() const { return data_.capacity() * sizeof(T); }

private:
    [[gnu::always_inline]] void check(std::int32_t i) const {
        if (!exists_ || i < 0 || static_cast<std::size_t>(i) >= data_.size()) [[unlikely]]
            raise(err::SubscriptOutOfRange);
    }
    std::vector<T> data_;
    bool exists_ = false;
};

// The place of an element in the two-dimensional arrays (VbArray2::place);
// the default place lies beyond every array.
struct VbPlace2 {
    std::size_t flat = std::numeric_limits<std::size_t>::max();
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
    [[gnu::always_inline]] T& operator()(std::int32_t i, std::int32_t j) {
        check(i, j);
        return data_[index(i, j)];
    }
    [[gnu::always_inline]] const T& operator()(std::int32_t i, std::int32_t j) const {
        check(i, j);
        return data_[index(i, j)];
    }

    // The place of element (i, j) for reading several arrays of the same
    // bounds at the same indices: found once, each array read with at(),
    // which raises 9 where the element access would.  An index outside the
    // bounds, or no array, gives a place that every at() refuses.
    VbPlace2 place(std::int32_t i, std::int32_t j) const {
        if (!exists_ || i < 0 || j < 0 || i >= n1_ || j >= n2_) return VbPlace2{};
        return VbPlace2{index(i, j)};
    }
    [[gnu::always_inline]] T& at(VbPlace2 p) {
        if (p.flat >= data_.size()) [[unlikely]]
            raise(err::SubscriptOutOfRange);
        return data_[p.flat];
    }
    [[gnu::always_inline]] const T& at(VbPlace2 p) const {
        if (p.flat >= data_.size()) [[unlikely]]
            raise(err::SubscriptOutOfRange);
        return data_[p.flat];
    }

    static constexpr std::size_t kElementBytes = sizeof(T);
    void reserve(std::size_t count) { data_.reserve(count); }
    std::size_t capacityBytes() const { return data_.capacity() * sizeof(T); }

private:
    std::size_t index(std::int32_t i, std::int32_t j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(n2_) + static_cast<std::size_t>(j);
    }
    [[gnu::always_inline]] void check(std::int32_t i, std::int32_t j) const {
        if (!exists_ || i < 0 || j < 0 || i >= n1_ || j >= n2_) [[unlikely]]
            raise(err::SubscriptOutOfRange);
    }
    std::vector<T> data_;
    std::int32_t n1_ = 0, n2_ = 0;
    bool exists_ = false;
};

// The place of an element in the four-dimensional arrays (VbArray4::position).
struct VbPlace4 {
    std::size_t flat = 0;
};

// The room of a four-dimensional array: numbers in memory that reads 0
// until written (core/zeroed_memory.h), so sizing a large array costs
// neither a pass over every element nor room for the elements the run never
// writes.  Every element in [known0_, capacity) is known to be 0; zeroing
// the array clears only below that mark.
template <class T>
class ZeroRoom {
    static_assert(std::is_arithmetic_v<T>, "ZeroRoom holds numbers");

public:
    ZeroRoom() = default;
    ZeroRoom(const ZeroRoom& other) { *this = other; }
    ZeroRoom(ZeroRoom&& other) noexcept { swap(other); }
    ZeroRoom& operator=(const ZeroRoom& other) {
        if (this != &other) {
            ZeroRoom copy;
            copy.reserve(other.size_);
            if (other.size_ != 0) std::memcpy(copy.p_, other.p_, other.size_ * sizeof(T));
            copy.size_ = copy.known0_ = other.size_;
            swap(copy);
        }
        return *this;
    }
    ZeroRoom& operator=(ZeroRoom&& other) noexcept {
        ZeroRoom(std::move(other)).swap(*this);
        return *this;
    }
    ~ZeroRoom() { FreeZeroed(p_, capacity_ * sizeof(T)); }
    void swap(ZeroRoom& other) noexcept {
        std::swap(p_, other.p_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(known0_, other.known0_);
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    T& operator[](std::size_t i) { return p_[i]; }
    const T& operator[](std::size_t i) const { return p_[i]; }

    // Room for count elements, the elements held kept; throws
    // std::bad_alloc when there is none.
    void reserve(std::size_t count) {
        if (count <= capacity_) return;
        T* room = allocate(count);
        if (size_ != 0) std::memcpy(room, p_, size_ * sizeof(T));
        FreeZeroed(p_, capacity_ * sizeof(T));
        p_ = room;
        capacity_ = count;
        known0_ = size_;
    }

    // count elements, every one 0.  Room larger than count is given back
    // when the system has a smaller block to give.
    void reset(std::size_t count) {
        if (capacity_ > count) {
            if (count == 0) {
                release();
                return;
            }
            if (T* room = static_cast<T*>(AllocateZeroed(count * sizeof(T)))) {
                FreeZeroed(p_, capacity_ * sizeof(T));
                p_ = room;
                capacity_ = count;
                known0_ = 0;
            }
        } else {
            reserve(count);
        }
        const std::size_t dirty = known0_ < count ? known0_ : count;
        if (dirty != 0) std::memset(static_cast<void*>(p_), 0, dirty * sizeof(T));
        size_ = count;
        if (known0_ < count) known0_ = count;
    }

    void release() {
        FreeZeroed(p_, capacity_ * sizeof(T));
        p_ = nullptr;
        size_ = capacity_ = known0_ = 0;
    }

private:
    static T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        T* room = static_cast<T*>(AllocateZeroed(count * sizeof(T)));
        if (room == nullptr) throw std::bad_alloc();
        return room;
    }

    T* p_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t known0_ = 0;
};

// Four-dimensional: (0 To upper1, 0 To upper2, 0 To upper3, 0 To upper4).
// Creating it smaller than the room it holds gives the room back.
template <class T>
class VbArray4 {
public:
    static std::size_t elements(std::int32_t upper1, std::int32_t upper2, std::int32_t upper3, std::int32_t upper4) {
        return static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1) *
               static_cast<std::size_t>(upper3 + 1) * static_cast<std::size_t>(upper4 + 1);
    }

    void create(std::int32_t upper1, std::int32_t upper2, std::int32_t upper3, std::int32_t upper4) {
        data_.reset(elements(upper1, upper2, upper3, upper4));
        n_[0] = upper1 + 1;
        n_[1] = upper2 + 1;
        n_[2] = upper3 + 1;
        n_[3] = upper4 + 1;
        exists_ = true;
    }
    void destroy() {
        data_.release();
        n_[0] = n_[1] = n_[2] = n_[3] = 0;
        exists_ = false;
    }
    bool exists() const { return exists_; }
    // UBound(a, dimension), dimension 1 to 4.
    std::int32_t upper(int dimension) const {
        check(0, 0, 0, 0);
        if (dimension < 1 || dimension > 4) raise(err::SubscriptOutOfRange);
        return n_[dimension - 1] - 1;
    }
    T& operator()(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) {
        check(i, j, k, l);
        return data_[index(i, j, k, l)];
    }
    const T& operator()(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) const {
        check(i, j, k, l);
        return data_[index(i, j, k, l)];
    }

    // The place of element (i, j, k, l), checked as an access is: a loop
    // that reads many arrays of the same bounds at the same indices finds
    // it once and reads each array with at().  An array of other bounds
    // would hold another element there, so at() is for arrays sized
    // together; a place beyond the elements raises 9.
    using Position = VbPlace4;
    Position position(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) const {
        check(i, j, k, l);
        return Position{index(i, j, k, l)};
    }
    [[gnu::always_inline]] T& at(Position p) {
        if (p.flat >= data_.size()) [[unlikely]]
            raise(err::SubscriptOutOfRange);
        return data_[p.flat];
    }
    [[gnu::always_inline]] const T& at(Position p) const {
        if (p.flat >= data_.size()) [[unlikely]]
            raise(err::SubscriptOutOfRange);
        return data_[p.flat];
    }
    // The same bounds as another four-dimensional array (both sized).
    template <class U>
    bool sameBounds(const VbArray4<U>& other) const {
        return exists_ && other.exists() && other.upper(1) == n_[0] - 1 && other.upper(2) == n_[1] - 1 &&
               other.upper(3) == n_[2] - 1 && other.upper(4) == n_[3] - 1;
    }

    static constexpr std::size_t kElementBytes = sizeof(T);
    void reserve(std::size_t count) { data_.reserve(count); }
    std::size_t capacityBytes() const { return data_.capacity() * sizeof(T); }

private:
    std::size_t index(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) const {
        return ((static_cast<std::size_t>(i) * static_cast<std::size_t>(n_[1]) + static_cast<std::size_t>(j)) *
                    static_cast<std::size_t>(n_[2]) +
                static_cast<std::size_t>(k)) *
                   static_cast<std::size_t>(n_[3]) +
               static_cast<std::size_t>(l);
    }
    void check(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) const {
        if (!exists_ || i < 0 || j < 0 || k < 0 || l < 0 || i >= n_[0] || j >= n_[1] || k >= n_[2] || l >= n_[3])
            raise(err::SubscriptOutOfRange);
    }
    ZeroRoom<T> data_;
    std::int32_t n_[4] = {0, 0, 0, 0};
    bool exists_ = false;
};

// A four-dimensional array of texts that repeat a handful of values (chart
// sheet names): each element is a 16-bit code into the array's own list of
// the distinct texts it holds, so an element costs two bytes however long
// its text.  Read an element as text; assign text to it.  Creating the array
// empties the list; more than 32767 distinct texts raise 6 (overflow).
class VbTextArray4 {
public:
    class Ref {
    public:
        operator std::string() const { return owner_->texts_[static_cast<std::size_t>(*code_)]; }
        Ref& operator=(const std::string& text) {
            // Written only when it changes: an element that keeps its text
            // leaves its memory as it was.
            const std::int16_t code = owner_->codeOf(text);
            if (*code_ != code) *code_ = code;
            return *this;
        }
        Ref& operator=(const Ref& other) { return *this = static_cast<std::string>(other); }
        bool operator==(const std::string& text) const { return static_cast<std::string>(*this) == text; }

    private:
        friend class VbTextArray4;
        Ref(VbTextArray4* owner, std::int16_t* code) : owner_(owner), code_(code) {}
        VbTextArray4* owner_;
        std::int16_t* code_;
    };

    void create(std::int32_t upper1, std::int32_t upper2, std::int32_t upper3, std::int32_t upper4) {
        codes_.create(upper1, upper2, upper3, upper4);
        texts_.assign(1, std::string());
    }
    void destroy() {
        codes_.destroy();
        texts_.clear();
    }
    bool exists() const { return codes_.exists(); }
    std::int32_t upper(int dimension) const { return codes_.upper(dimension); }
    Ref operator()(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) {
        return Ref(this, &codes_(i, j, k, l));
    }
    std::string operator()(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) const {
        return texts_[static_cast<std::size_t>(codes_(i, j, k, l))];
    }
    // The element at a place found on an array of the same bounds
    // (VbArray4::position).
    using Position = VbPlace4;
    Ref at(Position p) { return Ref(this, &codes_.at(p)); }
    const std::string& text(Position p) const { return texts_[static_cast<std::size_t>(codes_.at(p))]; }
    template <class U>
    bool sameBounds(const VbArray4<U>& other) const {
        return codes_.sameBounds(other);
    }

    static constexpr std::size_t kElementBytes = sizeof(std::int16_t);
    void reserve(std::size_t count) { codes_.reserve(count); }
    std::size_t capacityBytes() const { return codes_.capacityBytes(); }

private:
    std::int16_t codeOf(const std::string& text) {
        // Runs of the same text are usual: the text last found is tried first.
        if (last_ < texts_.size() && texts_[last_] == text) return static_cast<std::int16_t>(last_);
        for (std::size_t c = 0; c < texts_.size(); ++c) {
            if (texts_[c] == text) {
                last_ = c;
                return static_cast<std::int16_t>(c);
            }
        }
        if (texts_.size() > 32767) raise(err::Overflow);
        texts_.push_back(text);
        return static_cast<std::int16_t>(texts_.size() - 1);
    }
    VbArray4<std::int16_t> codes_;
    std::vector<std::string> texts_;
    std::size_t last_ = 0;  // the code codeOf found last
};

}  // namespace kb
