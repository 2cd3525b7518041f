#pragma once

namespace quib {
class Store;
}

namespace quib::store {

// A scoped transaction on a Store. The outermost batch begins it; batches opened inside it
// join it. commit() on the outermost commits; a batch that ends uncommitted rolls the whole
// transaction back (a nested one at the end of the outermost), and the store recounts its
// counters and tells its hooks. The store must outlive the batch; the destructor never throws.
class Batch {
public:
    explicit Batch(Store& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Outermost: true when the transaction was committed; false when a nested batch failed
    // or the engine refused, and everything was rolled back. Nested: true (the outcome is
    // decided by the outermost).
    bool commit();
    // False when the transaction could not begin (the store is busy, locked by another
    // writer, or not open): the store then refuses every write until the batch ends, a
    // message has been shown, and commit() gives false.
    bool ok() const { return m_ok; }

private:
    Store& m_store;
    bool m_done = false;
    bool m_ok = false;
};

}  // namespace quib::store
