/*
 * Assembles by running the whole program repeatedly: each pass starts with a fresh PassState but
 * shares the symbol table and is given the statement lengths of the pass before. assemble compares
 * lengths and symbols after each pass and keeps the bytes, placements and errors of the first one,
 * from the second on, in which neither moved. Errors of earlier passes go away with their
 * PassState, so a forward reference costs nothing once it resolves.
 */
#include "assembler.h"

#include <algorithm>

#include "encoder.h"

namespace {

constexpr int max_passes = 64;

void run_instruction(const Program& program, const Statement& statement, PassState& state, Placement& placement,
                     int last_length)
{
    if (!statement.label.empty())
        define_in_pass(state, program, statement.label, {true, location_counter(state)}, SymbolKind::label,
                       statement.line);
    EncodedInstruction encoded;
    std::string error;
    EncodeContext context{state.symbols, location_counter(state), state.dp, last_length};
    if (!encode_instruction(*statement.instruction, statement.parsed, context, encoded, error))
        add_pass_error(state, statement.line, error);
    // The bytes go in even after an error, so the statements that follow keep plausible addresses.
    state.bytes.insert(state.bytes.end(), encoded.bytes, encoded.bytes + encoded.length);
    placement.byte_count = encoded.length;
    placement.advance = encoded.length;
}

void run_pass(const Program& program, const std::vector<Define>& defines, const std::vector<int64_t>& last_lengths,
              PassState& state)
{
    begin_symbol_pass(*state.symbols);
    // Command-line symbols come first, so a clash is reported at the source line; the -1 marks
    // them as having no line.
    for (const Define& define : defines)
        define_in_pass(state, program, define.name, {true, define.value}, SymbolKind::command_line, -1);
    for (int section = 0; section < section_count; ++section)
        state.location[section] = section_range(static_cast<Section>(section)).low;
    state.placements.resize(program.statements.size());
    for (size_t i = 0; i < program.statements.size(); ++i) {
        const Statement& statement = program.statements[i];
        Placement& placement = state.placements[i];
        placement.section = state.section;
        placement.address = location_counter(state);
        // The offset indexes state.bytes and is kept apart from the address, because ORG and RMB
        // move the address without adding a byte.
        placement.offset = static_cast<uint32_t>(state.bytes.size());
        if (statement.instruction != nullptr)
            run_instruction(program, statement, state, placement, static_cast<int>(last_lengths[i]));
        else
            run_directive(program, statement, state, placement);
        // Taken from the placement, not from the old counter, since ORG and SECTION rewrite
        // placement.address while they run.
        int64_t end = placement.address + placement.advance;
        // An end of exactly $10000 is allowed: the last byte then sits at $FFFF.
        if (placement.advance > 0 && end > 0x10000)
            add_pass_error(state, statement.line, "the location counter runs past $FFFF");
        location_counter(state) = end;
    }
}

}  // namespace

bool assemble(const Program& program, const std::vector<Define>& defines, Assembly& assembly,
              std::vector<AsmError>& errors)
{
    std::vector<int64_t> last_lengths(program.statements.size(), 0);
    int unsettled_line = -1;
    for (int pass = 1; pass <= max_passes; ++pass) {
        PassState state;
        state.symbols = &assembly.symbols;
        run_pass(program, defines, last_lengths, state);
        bool lengths_changed = false;
        for (size_t i = 0; i < program.statements.size(); ++i) {
            if (state.placements[i].advance != last_lengths[i]) {
                // Remembers the first statement whose length moved in this pass, for the message
                // if the pass limit is reached.
                if (!lengths_changed)
                    unsettled_line = program.statements[i].line;
                lengths_changed = true;
                last_lengths[i] = state.placements[i].advance;
            }
        }
        bool symbols_changed = end_symbol_pass(assembly.symbols);
        // The first pass cannot be final: it compares lengths with zeros and meets forward
        // references before their symbols are defined.
        if (pass >= 2 && !lengths_changed && !symbols_changed) {
            assembly.bytes = std::move(state.bytes);
            assembly.placements = std::move(state.placements);
            assembly.end_address = state.end_address;
            assembly.passes = pass;
            errors = std::move(state.errors);
            // A stable sort keeps errors of the same line in the order they were found.
            std::stable_sort(errors.begin(), errors.end(),
                             [](const AsmError& a, const AsmError& b) { return a.line < b.line; });
            return errors.empty();
        }
    }
    errors.push_back({unsettled_line, "the lengths do not settle after " + std::to_string(max_passes) +
                                          " passes (an ORG, RMB or FILL that depends on later code?)"});
    return false;
}
