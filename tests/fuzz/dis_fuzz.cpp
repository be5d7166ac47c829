// The disassembler on any bytes: the first two give the address the rest sit at, the
// disassembly is assembled again in-process, and it must give back the very bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assembler.h"
#include "disassembly.h"
#include "fuzz_abort.h"
#include "fuzz_work_directory.h"
#include "image.h"
#include "program.h"

// A round trip with no expected output stored: the input's own bytes are the reference, so a
// mismatch means that the disassembler and the assembler disagree about some instruction or data
// line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two address bytes and at least one byte to disassemble, so that the inclusive end computed
    // below does not fall before the start.
    if (size < 3)
        return 0;
    uint32_t length = static_cast<uint32_t>(size - 2);
    uint32_t address = static_cast<uint32_t>(data[0] << 8 | data[1]);
    // Four bytes at 0xFFFE would end at 0x10002, so they move down to 0xFFFC and the last one
    // lands on 0xFFFF.
    if (address + length > 0x10000)
        address = 0x10000 - length;  // the end of the address space, vectors and all
    std::vector<uint8_t> memory(0x10000, 0);
    std::copy(data + 2, data + size, memory.begin() + address);
    DisassemblyRequest request;
    request.memory = &memory;
    request.from = address;
    request.to = address + length - 1;
    // Read from the input and not from address, which may have moved: a first byte of 0x01 asks
    // for labels, 0x02 does not.
    request.labels = (data[0] & 1) != 0;
    // Only a range that holds 0xFFF2 to 0xFFFF whole counts; one that starts at 0xFFF3 does not.
    request.image_has_vectors = request.to == 0xFFFF && request.from <= 0xFFF2;
    request.title = "fuzz";
    std::string text = disassemble_range(request);

    const std::string source = fuzz_work_directory("dis-fuzz") + "/back.s";
    std::FILE* file = std::fopen(source.c_str(), "wb");
    if (file == nullptr)
        fuzz_abort("dis_fuzz", "cannot write the disassembly");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    Program program;
    Assembly assembly;
    AssembledImage image;
    std::vector<AsmError> errors;
    // The chain stops at the first stage that fails, so a later stage is not given the result of a
    // failed one.
    if (!load_program(source, program, errors) || !assemble(program, {}, assembly, errors) ||
        !lay_out_image(program, assembly, image, errors)) {
        std::fprintf(stderr, "%s\n%s\n", text.c_str(), errors.empty() ? "" : format_error(program, errors[0]).c_str());
        fuzz_abort("dis_fuzz", "the disassembly does not assemble");
    }
    // Only the disassembled range is compared. The index is wider than 16 bits because the end may
    // be 0x10000, which a 16-bit counter would never reach.
    for (uint32_t i = address; i < address + length; ++i) {
        if (image.memory[i] != memory[i]) {
            std::fprintf(stderr, "%s\nat %04X\n", text.c_str(), i);
            fuzz_abort("dis_fuzz", "the disassembly assembles to other bytes");
        }
    }
    return 0;
}
