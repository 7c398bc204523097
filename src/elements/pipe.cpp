/*
 * Copies a pipe from its prototype; clone hands out such copies as Alembics.
 */
#include "elements/pipe.h"

Pipe::Pipe(const Pipe& prototype) : PipeAlembic(prototype) {}

std::unique_ptr<Alembic> Pipe::clone() const {
    return std::unique_ptr<Alembic>(new Pipe(*this));
}
