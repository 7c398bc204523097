#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>

#include "common/resizable_pool.h"
#include "logging/assertion.h"

// An ordered multiset: a red-black tree with a sentinel leaf, whose nodes come from a resizable
// pool the tree owns. Equal entries are allowed; a new one goes to the right of the existing.
// Nodes that leave the tree go back to the pool by the caller's hand (release). No lock.
template <class Entry, class Less = std::less<Entry>>
class RBTree {
  public:
    enum class Colour : std::uint8_t { red = 0, black = 1 };

    struct Node {
        Entry entry;
        Node* parent;
        Node* left;
        Node* right;
        Colour colour;
    };

    static constexpr std::size_t kNodesPerBlock = 128;
    using NodePool = ResizablePool<Node, kNodesPerBlock>;

    // The sentinel takes the first node of the pool.
    RBTree() : nilLeaf(newNode(Entry{})) {
        nilLeaf->colour = Colour::black;
        nilLeaf->parent = nilLeaf->left = nilLeaf->right = nilLeaf;
        root = nilLeaf;
    }
    // The pool's blocks go with the tree; entries still in it are not destroyed, so that
    // nothing they hold is released at exit after the services it belongs to.
    ~RBTree() = default;
    RBTree(const RBTree&) = delete;
    RBTree& operator=(const RBTree&) = delete;

    Node* insert(const Entry& entry) {
        Node* z = newNode(entry);
        insertNode(z);
        return z;
    }

    // A node whose entry is neither less nor greater than the key, or null.
    Node* find(const Entry& key) const {
        Node* x = root;
        while (x != nilLeaf) {
            if (less(key, x->entry)) {
                x = x->left;
            } else if (less(x->entry, key)) {
                x = x->right;
            } else {
                return x;
            }
        }
        return nullptr;
    }

    // Erases one entry equal to the key; returns the node that left the tree, or null.
    Node* remove(const Entry& key) {
        Node* z = find(key);
        return z != nullptr ? erase(z) : nullptr;
    }

    // Unlinks z's entry. The node that leaves the tree is returned: z itself, or z's successor
    // when z has two children, whose entry has then been copied into z.
    Node* erase(Node* z) {
        Node* y = (z->left == nilLeaf || z->right == nilLeaf) ? z : successor(z);
        Node* x = y->left != nilLeaf ? y->left : y->right;
        // Also when x is the sentinel: the fix-up climbs from it.
        x->parent = y->parent;
        replaceChild(y, x);
        if (y != z) {
            z->entry = y->entry;
        }
        if (y->colour == Colour::black) {
            eraseFixup(x);
        }
        return y;
    }

    // The next node in order, or the sentinel after the last.
    Node* successor(Node* x) const {
        if (x->right != nilLeaf) {
            x = x->right;
            while (x->left != nilLeaf) {
                x = x->left;
            }
            return x;
        }
        Node* y = x->parent;
        while (y != nilLeaf && x == y->right) {
            x = y;
            y = y->parent;
        }
        return y;
    }

    // Destroys the entry of a node returned by erase or remove and gives the node back to the
    // pool; a node the pool does not own stops in the pool's assertion.
    void release(Node* node) {
        std::destroy_at(node);
        nodePool.free(node);
    }

    Node* getRoot() const { return root; }
    Node* getNilLeaf() const { return nilLeaf; }
    const NodePool& getNodePool() const { return nodePool; }

  private:
    friend struct RBTreeTestAccess;

    Node* newNode(const Entry& entry) {
        return new (nodePool.allocate()) Node{entry, nullptr, nullptr, nullptr, Colour::red};
    }

    void insertNode(Node* z) {
        Node* y = nilLeaf;
        Node* x = root;
        while (x != nilLeaf) {
            y = x;
            x = less(z->entry, x->entry) ? x->left : x->right;
        }
        VANTREL_ASSERT(z != nilLeaf);
        z->parent = y;
        if (y == nilLeaf) {
            root = z;
        } else if (less(z->entry, y->entry)) {
            y->left = z;
        } else {
            y->right = z;
        }
        z->left = z->right = nilLeaf;
        z->colour = Colour::red;
        insertFixup(z);
    }

    void insertFixup(Node* z) {
        while (z->parent->colour == Colour::red) {
            Node* p = z->parent;
            Node* g = p->parent;
            const bool parentIsLeft = p == g->left;
            Node* y = parentIsLeft ? g->right : g->left;
            if (y->colour == Colour::red) {
                p->colour = y->colour = Colour::black;
                g->colour = Colour::red;
                z = g;
                continue;
            }
            if (parentIsLeft) {
                if (z == p->right) {
                    z = p;
                    rotateLeft(z);
                }
                z->parent->colour = Colour::black;
                z->parent->parent->colour = Colour::red;
                rotateRight(z->parent->parent);
            } else {
                if (z == p->left) {
                    z = p;
                    rotateRight(z);
                }
                z->parent->colour = Colour::black;
                z->parent->parent->colour = Colour::red;
                rotateLeft(z->parent->parent);
            }
        }
        root->colour = Colour::black;
    }

    void eraseFixup(Node* x) {
        while (x != root && x->colour == Colour::black) {
            Node* parent = x->parent;
            const bool isLeft = x == parent->left;
            Node* w = isLeft ? parent->right : parent->left;
            if (w->colour == Colour::red) {
                w->colour = Colour::black;
                parent->colour = Colour::red;
                isLeft ? rotateLeft(parent) : rotateRight(parent);
                w = isLeft ? parent->right : parent->left;
            }
            Node* near = isLeft ? w->left : w->right;
            Node* far = isLeft ? w->right : w->left;
            if (near->colour == Colour::black && far->colour == Colour::black) {
                w->colour = Colour::red;
                x = parent;
                continue;
            }
            if (far->colour == Colour::black) {
                near->colour = Colour::black;
                w->colour = Colour::red;
                isLeft ? rotateRight(w) : rotateLeft(w);
                w = isLeft ? parent->right : parent->left;
                far = isLeft ? w->right : w->left;
            }
            w->colour = parent->colour;
            parent->colour = Colour::black;
            far->colour = Colour::black;
            isLeft ? rotateLeft(parent) : rotateRight(parent);
            x = root;
        }
        x->colour = Colour::black;
    }

    void rotateLeft(Node* x) {
        VANTREL_ASSERT(x != nilLeaf);
        Node* y = x->right;
        x->right = y->left;
        if (y->left != nilLeaf) {
            y->left->parent = x;
        }
        if (y != nilLeaf) {
            y->parent = x->parent;
        }
        replaceChild(x, y);
        if (y != nilLeaf) {
            y->left = x;
        }
        x->parent = y;
    }

    void rotateRight(Node* x) {
        VANTREL_ASSERT(x != nilLeaf);
        Node* y = x->left;
        x->left = y->right;
        if (y->right != nilLeaf) {
            y->right->parent = x;
        }
        if (y != nilLeaf) {
            y->parent = x->parent;
        }
        replaceChild(x, y);
        if (y != nilLeaf) {
            y->right = x;
        }
        x->parent = y;
    }

    // Puts `replacement` where `node` hangs below its parent, or at the root.
    void replaceChild(Node* node, Node* replacement) {
        Node* parent = node->parent;
        if (parent == nilLeaf) {
            root = replacement;
        } else if (node == parent->left) {
            parent->left = replacement;
        } else {
            parent->right = replacement;
        }
    }

    NodePool nodePool;
    [[no_unique_address]] Less less;
    Node* root = nullptr;
    Node* nilLeaf;
};
