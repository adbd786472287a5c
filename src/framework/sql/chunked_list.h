#pragma once

// An immutable list held in chunks of a few hundred records, each chunk shared read-only by the
// successive results of a live list (Database::watchKeyed): a result in which a write changed ten
// records of 100,000 holds copies of the few chunks holding them and shares every other chunk with
// the result before, so that the two, held at once while the screens move on, cost little more
// than one. A record stays where it is for the life of its chunk: a pointer into a list held stays
// valid, whatever lists are built after it. Copying a list shares it.
//   ChunkedList<Item>::Builder next(previous);
//   next.keep(0);             // the first record of `previous`, unchanged
//   next.append(item);        // a record of its own
//   ChunkedList<Item> list = std::move(next).build();
//   for (const Item &item : list) ...;  list[i]; list.size();
#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Kovalu::Sql {

template <typename T>
class ChunkedList {
    struct Body;

public:
    // Records a chunk holds when the builder makes it; one may hold a quarter more, or fewer.
    static constexpr size_t kChunkSize = 256;
    using Chunk = std::vector<T>;
    using ChunkPtr = std::shared_ptr<const Chunk>;
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const T &;
    using const_reference = const T &;
    using pointer = const T *;
    using const_pointer = const T *;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;

        reference operator*() const { return (*_body->chunks[_chunk])[_offset]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        const_iterator &operator++()
        {
            ++_index;
            if (++_offset == _body->chunks[_chunk]->size()) {
                ++_chunk;
                _offset = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator &operator--()
        {
            --_index;
            if (_offset == 0) {
                --_chunk;
                _offset = _body->chunks[_chunk]->size() - 1;
            } else {
                --_offset;
            }
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --*this;
            return before;
        }
        const_iterator &operator+=(difference_type n)
        {
            moveTo(size_t(difference_type(_index) + n));
            return *this;
        }
        const_iterator &operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            return difference_type(a._index) - difference_type(b._index);
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a._index == b._index; }
        friend std::strong_ordering operator<=>(const const_iterator &a, const const_iterator &b) { return a._index <=> b._index; }

    private:
        friend class ChunkedList;
        const_iterator(const Body *body, size_t index) : _body(body) { moveTo(index); }
        void moveTo(size_t index)
        {
            _index = index;
            if (index >= _body->size()) {
                _chunk = _body->chunks.size();
                _offset = 0;
            } else {
                std::tie(_chunk, _offset) = _body->locate(index);
            }
        }

        // The body, not the list: an iterator outlives a move of the list that holds it.
        const Body *_body = nullptr;
        size_t _index = 0;
        size_t _chunk = 0;
        size_t _offset = 0;
    };
    using iterator = const_iterator;

    class Builder;

    ChunkedList() = default;
    // The records of `records`, in chunks of their own.
    explicit ChunkedList(std::vector<T> records);

    size_t size() const { return _body ? _body->size() : 0; }
    bool empty() const { return size() == 0; }
    const T &operator[](size_t i) const
    {
        const auto [chunk, offset] = _body->locate(i);
        return (*_body->chunks[chunk])[offset];
    }
    const T &front() const { return _body->chunks.front()->front(); }
    const T &back() const { return _body->chunks.back()->back(); }
    const_iterator begin() const { return _body ? const_iterator(_body.get(), 0) : const_iterator(); }
    const_iterator end() const { return _body ? const_iterator(_body.get(), size()) : const_iterator(); }

    // The chunks, none of them empty, in order.
    size_t chunkCount() const { return _body ? _body->chunks.size() : 0; }
    const ChunkPtr &chunk(size_t c) const { return _body->chunks[c]; }

    // Lists that share every chunk are equal without a look at their records.
    friend bool operator==(const ChunkedList &a, const ChunkedList &b)
        requires std::equality_comparable<T>
    {
        if (a._body == b._body || (a._body && b._body && a._body->chunks == b._body->chunks))
            return true;
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    struct Body {
        std::vector<ChunkPtr> chunks;
        std::vector<size_t> starts; // each chunk's first index, then the size

        size_t size() const { return starts.back(); }
        // The chunk that holds record `i`, and the place of `i` in it.
        std::pair<size_t, size_t> locate(size_t i) const
        {
            // Chunks mostly hold kChunkSize records: the chunk of that guess is the likely one.
            if (const size_t guess = std::min(i / kChunkSize, chunks.size() - 1); starts[guess] <= i && i < starts[guess + 1])
                return {guess, i - starts[guess]};
            const size_t c = size_t(std::upper_bound(starts.begin() + 1, starts.end() - 1, i) - starts.begin()) - 1;
            return {c, i - starts[c]};
        }
    };

    explicit ChunkedList(std::shared_ptr<const Body> body) : _body(std::move(body)) {}

    std::shared_ptr<const Body> _body; // null for an empty list
};

// Builds a list in order, next to the list it follows (its previous result): `keep` takes a record
// of that list unchanged, and a run of kept records that covers a whole chunk, in its order, takes
// that very chunk; the records of a run broken before its chunk's end, and those appended, go to
// chunks of the new list's own. A chunk of its own far smaller than the others is not made beside a
// shared one: the records join the chunk before if it is its own, else the shared chunk is copied
// (and a short tail joins a short chunk before it).
template <typename T>
class ChunkedList<T>::Builder {
public:
    explicit Builder(ChunkedList previous = {}) : _previous(std::move(previous)) {}

    // The record at `position` of the previous list, unchanged.
    void keep(size_t position)
    {
        const auto [chunk, offset] = placeOf(position);
        _lastKept = position;
        _lastPlace = {chunk, offset};
        if (_runLength > 0 && chunk == _runChunk && offset == _runLength) {
            ++_runLength;
        } else {
            endRun();
            if (offset != 0) {
                add(T((*_previous.chunk(chunk))[offset]));
                return;
            }
            _runChunk = chunk;
            _runLength = 1;
        }
        if (_runLength == _previous.chunk(_runChunk)->size()) {
            _runLength = 0;
            addChunk(_previous.chunk(_runChunk));
        }
    }

    void append(T record)
    {
        endRun();
        add(std::move(record));
    }

    ChunkedList build() &&
    {
        endRun();
        joinTail();
        flush();
        if (_chunks.empty()) {
            _previous = {};
            return {};
        }
        auto body = std::make_shared<Body>();
        body->starts.reserve(_chunks.size() + 1);
        size_t start = 0;
        for (const ChunkPtr &c : _chunks) {
            body->starts.push_back(start);
            start += c->size();
        }
        body->starts.push_back(start);
        body->chunks = std::move(_chunks);
        _previous = {};
        return ChunkedList(std::shared_ptr<const Body>(std::move(body)));
    }

private:
    std::pair<size_t, size_t> placeOf(size_t position) const
    {
        // Records are mostly kept in their order: the place after the last one is the likely one.
        if (_lastKept != npos && position == _lastKept + 1) {
            auto [chunk, offset] = _lastPlace;
            if (++offset < _previous.chunk(chunk)->size())
                return {chunk, offset};
            if (chunk + 1 < _previous.chunkCount())
                return {chunk + 1, 0};
        }
        return _previous._body->locate(position);
    }

    // A run broken before the end of its chunk: its records are copied.
    void endRun()
    {
        if (_runLength == 0)
            return;
        const Chunk &chunk = *_previous.chunk(_runChunk);
        const size_t length = std::exchange(_runLength, 0);
        for (size_t i = 0; i < length; ++i)
            add(T(chunk[i]));
    }

    void add(T record)
    {
        if (_fresh.capacity() == 0)
            _fresh.reserve(kChunkSize);
        _fresh.push_back(std::move(record));
        if (_fresh.size() == kChunkSize)
            flush();
    }

    void addChunk(const ChunkPtr &chunk)
    {
        if (!_fresh.empty() && _fresh.size() < kChunkSize / 4) {
            if (!_own) {
                for (const T &record : *chunk)
                    add(T(record));
                return;
            }
            std::move(_fresh.begin(), _fresh.end(), std::back_inserter(*_own));
            _fresh.clear();
        }
        flush();
        _chunks.push_back(chunk);
        _own = nullptr;
    }

    // A short tail joins the chunk before it when that one is its own or short too: repeated
    // insertions at the end make one short chunk there, not one chunk each.
    void joinTail()
    {
        if (_fresh.empty() || _fresh.size() >= kChunkSize / 4 || _chunks.empty())
            return;
        if (!_own) {
            if (_chunks.back()->size() >= kChunkSize / 4)
                return;
            auto copy = std::make_shared<Chunk>(*_chunks.back());
            _own = copy.get();
            _chunks.back() = std::move(copy);
        }
        std::move(_fresh.begin(), _fresh.end(), std::back_inserter(*_own));
        _fresh.clear();
    }

    void flush()
    {
        if (_fresh.empty())
            return;
        auto chunk = std::make_shared<Chunk>(std::move(_fresh));
        _own = chunk.get();
        _chunks.push_back(std::move(chunk));
        _fresh = {};
    }

    static constexpr size_t npos = size_t(-1);

    ChunkedList _previous;
    std::vector<ChunkPtr> _chunks;
    Chunk _fresh;
    Chunk *_own = nullptr; // the last chunk, when made here: records may still join it
    size_t _runChunk = 0;  // a run of kept records from the start of this chunk of the previous list
    size_t _runLength = 0;
    size_t _lastKept = npos;
    std::pair<size_t, size_t> _lastPlace;
};

template <typename T>
ChunkedList<T>::ChunkedList(std::vector<T> records)
{
    Builder builder;
    for (T &record : records)
        builder.append(std::move(record));
    *this = std::move(builder).build();
}

} // namespace Kovalu::Sql
