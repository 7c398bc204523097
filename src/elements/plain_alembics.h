#pragma once

#include <cstdint>

#include "elements/object_alembic.h"

// The apparatus that are their policies and nothing more, and the policy lists the special
// apparatus build on. Input and output lists run solid, liquid, gas.

using TakeEverything = InputPolicy<InputPolicyBase, InputPolicyBase, InputPolicyBase>;
using HandOnEverything = OutputPolicy<OutputPolicyBase, OutputPolicyBase, OutputPolicyBase>;

// Takes liquid only ("filter", "solid_filter").
using FilterAlembic =
    ObjectAlembic<InputPolicy<DiscardInput, InputPolicyBase, DiscardInput>, HandOnEverything>;
// Mixes liquids and mixes gases ("flask").
using FlaskAlembic =
    ObjectAlembic<TakeEverything, OutputPolicy<OutputPolicyBase, OutputPolicyMix, OutputPolicyMix>>;
// Melts solids and mixes liquids; refuses gas ("blender").
using BlenderAlembic =
    ObjectAlembic<InputPolicy<ChangeState<state_liquid>, InputPolicyBase, DiscardInput>,
                  OutputPolicy<OutputPolicyBase, OutputPolicyMix, OutputPolicyBase>>;
// Turns liquid into solid and keeps solids; refuses gas ("steam_condenser").
using SteamCondenserAlembic =
    ObjectAlembic<InputPolicy<InputPolicyBase, ChangeState<state_solid>, DiscardInput>,
                  HandOnEverything>;
// Melts solids and boils liquids; refuses gas ("crucible").
using CrucibleAlembic =
    ObjectAlembic<InputPolicy<ChangeState<state_liquid>, ChangeState<state_gas>, DiscardInput>,
                  HandOnEverything>;
// Takes everything and lets it out as it is ("steam_engine"; with its push of 10).
using SteamEngineAlembic = ObjectAlembic<TakeEverything, HandOnEverything>;
// Recolours everything to colour N ("electro_charger_..."),
template <std::uint8_t N>
using ChargerAlembic =
    ObjectAlembic<InputPolicy<ChangeColor<N>, ChangeColor<N>, ChangeColor<N>>, HandOnEverything>;
