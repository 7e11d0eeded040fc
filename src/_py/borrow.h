// Shared and exclusive use of an object whose methods may run Python code
// (or release the interpreter lock) in the middle of a change. A method that
// changes the object takes it exclusively; one that only reads, or that is
// safe to run alongside a change, takes it shared. A call that cannot have
// the use it needs raises RuntimeError at once instead of waiting:
//   "Already borrowed"          exclusive use asked while in any use
//   "Already mutably borrowed"  shared use asked while in exclusive use
#pragma once

#include "_py/python.h"

namespace tarn::py {

struct BorrowFlag {
    int shared = 0;
    bool exclusive = false;
};

class ExclusiveUse {
public:
    explicit ExclusiveUse(BorrowFlag& flag) : flag_(flag), ok_(!flag.exclusive && flag.shared == 0) {
        if (ok_) flag_.exclusive = true;
        else PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
    }
    ~ExclusiveUse() {
        if (ok_) flag_.exclusive = false;
    }
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;
    // False with the RuntimeError set.
    bool ok() const { return ok_; }

private:
    BorrowFlag& flag_;
    bool ok_;
};

class SharedUse {
public:
    explicit SharedUse(BorrowFlag& flag) : flag_(flag), ok_(!flag.exclusive) {
        if (ok_) ++flag_.shared;
        else PyErr_SetString(PyExc_RuntimeError, "Already mutably borrowed");
    }
    ~SharedUse() {
        if (ok_) --flag_.shared;
    }
    SharedUse(const SharedUse&) = delete;
    SharedUse& operator=(const SharedUse&) = delete;
    bool ok() const { return ok_; }

private:
    BorrowFlag& flag_;
    bool ok_;
};

}  // namespace tarn::py
