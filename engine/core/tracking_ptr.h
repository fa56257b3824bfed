#pragma once

#include <list>

class TrackerList;

// The untyped half of TrackingPtr, the part its target's TrackerList sees.
class TrackingLink {
protected:
    TrackingLink() = default;
    ~TrackingLink() { Unlink(); }
    TrackingLink(const TrackingLink&) = delete;
    TrackingLink& operator=(const TrackingLink&) = delete;

    void Link(void* target, TrackerList* trackers);
    void Unlink();
    void* target_ = nullptr;

private:
    friend class TrackerList;
    TrackerList* trackers_ = nullptr;
};

// The links that point at one object, in the order they were made. The object holds it as a
// member; its destruction nulls every link, so holders see null from then on.
class TrackerList {
public:
    TrackerList() = default;
    ~TrackerList() { Clear(); }
    TrackerList(const TrackerList&) = delete;
    TrackerList& operator=(const TrackerList&) = delete;

    void Append(TrackingLink* link) { links_.push_back(link); }
    // Erases the first entry of that link; nothing when it is absent.
    void Remove(TrackingLink* link);
    // Nulls every link, in list order, then forgets them.
    void Clear();
    std::size_t Size() const { return links_.size(); }
    const std::list<TrackingLink*>& Links() const { return links_; }

private:
    std::list<TrackingLink*> links_;
};

// A weak pointer to a T that is nulled when the T dies. T gives access to its TrackerList
// through Trackers(). A non-null TrackingPtr is listed exactly once in its target's list; a
// copy or a moved-to pointer registers itself, so trackers may live in growing vectors.
// Assigning the target it already points at moves it to the end of the target's list.
template <typename T>
class TrackingPtr : public TrackingLink {
public:
    TrackingPtr() = default;
    explicit TrackingPtr(T* target) { Assign(target); }
    TrackingPtr(const TrackingPtr& other) : TrackingLink() { Assign(other.Get()); }
    TrackingPtr(TrackingPtr&& other) noexcept : TrackingLink()
    {
        Assign(other.Get());
        other.Reset();
    }
    TrackingPtr& operator=(const TrackingPtr& other)
    {
        Assign(other.Get());
        return *this;
    }
    TrackingPtr& operator=(TrackingPtr&& other) noexcept
    {
        if (&other != this) {
            Assign(other.Get());
            other.Reset();
        }
        return *this;
    }
    ~TrackingPtr() = default;

    void Assign(T* target)
    {
        Unlink();
        if (target != nullptr)
            Link(target, &target->Trackers());
    }
    void Reset() { Unlink(); }

    T* Get() const { return static_cast<T*>(target_); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return target_ != nullptr; }
};
