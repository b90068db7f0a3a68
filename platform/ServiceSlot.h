#pragma once

// Where a platform service lives: the real one unless a test installed
// another. Installing returns the service it replaces, so a test can put it
// back; installing nullptr (or the real one) restores the real one.
template <typename Interface, typename Real>
class ServiceSlot {
public:
    Interface& Get() { return current_ ? *current_ : real_; }

    Interface* Install(Interface* service)
    {
        Interface* previous = current_ ? current_ : &real_;
        current_ = service == &real_ ? nullptr : service;
        return previous;
    }

private:
    Real real_;
    Interface* current_ = nullptr;
};
