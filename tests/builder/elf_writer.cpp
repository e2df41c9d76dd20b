/*
 * Builds a small ELF image in memory, in 32-bit or 64-bit layout and either byte order. Write
 * first works out where each table starts, then fills the buffer with zeros and patches single
 * fields through Put, so a field it does not set reads as zero. Sections have headers but no
 * contents: sizes and addresses are stated, and no bytes stand behind them.
 */
#include "elf_writer.h"

std::string ElfWriter::Write(const std::vector<SectionSpec>& sections,
                             const std::vector<SegmentSpec>& segments) {
    const unsigned word = wide_ ? 8 : 4;
    const std::uint64_t header = wide_ ? 64 : 52;
    const std::uint64_t programEntry = wide_ ? 56 : 32;
    const std::uint64_t sectionEntry = wide_ ? 64 : 40;
    std::string names(1, '\0');
    std::vector<std::uint64_t> nameOffsets;
    for (const SectionSpec& section : sections) {
        // Offset 0 is the empty name of the null section. With ".text" and ".data" the offsets are
        // 1 and 7, and ".shstrtab" follows at 13.
        nameOffsets.push_back(names.size());
        names += section.name;
        names += '\0';
    }
    const std::uint64_t shstrtabName = names.size();
    names += ".shstrtab";
    names += '\0';
    const std::uint64_t programOffset = header;
    const std::uint64_t namesOffset = programOffset + segments.size() * programEntry;
    const std::uint64_t sectionOffset = namesOffset + names.size();
    // The two extra headers are the null section and the section name table.
    const std::uint64_t count = sections.size() + 2;

    bytes_.assign(sectionOffset + count * sectionEntry, '\0');
    // The literal is split because in "\x7fELF" the E would be read as another hex digit.
    bytes_.replace(0, 4,
                   "\x7f"
                   "ELF");
    bytes_[4] = wide_ ? 2 : 1;
    bytes_[5] = big_ ? 2 : 1;
    bytes_[6] = 1;
    Put(wide_ ? 32 : 28, segments.empty() ? 0 : programOffset, word);
    Put(wide_ ? 40 : 32, sectionOffset, word);
    Put(wide_ ? 54 : 42, programEntry, 2);
    Put(wide_ ? 56 : 44, segments.size(), 2);
    Put(wide_ ? 58 : 46, sectionEntry, 2);
    Put(wide_ ? 60 : 48, count, 2);
    Put(wide_ ? 62 : 50, count - 1, 2);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::uint64_t at = programOffset + i * programEntry;
        // Type 1 is a loadable segment. Its file offset and file size stay zero.
        Put(at, 1, 4);
        Put(at + (wide_ ? 16 : 8), segments[i].virtualAddress, word);
        Put(at + (wide_ ? 24 : 12), segments[i].physicalAddress, word);
        Put(at + (wide_ ? 40 : 20), segments[i].memorySize, word);
    }
    bytes_.replace(namesOffset, names.size(), names);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The + 1 skips the null header, which stays all zeros.
        const std::uint64_t at = sectionOffset + (i + 1) * sectionEntry;
        Put(at, nameOffsets[i], 4);
        Put(at + 4, sections[i].bits ? 1 : 8, 4);
        Put(at + 8, sections[i].allocated ? 0x2 : 0, word);
        Put(at + (wide_ ? 16 : 12), sections[i].address, word);
        Put(at + (wide_ ? 32 : 20), sections[i].size, word);
    }
    const std::uint64_t last = sectionOffset + (count - 1) * sectionEntry;
    Put(last, shstrtabName, 4);
    Put(last + 4, 3, 4);
    Put(last + (wide_ ? 24 : 16), namesOffset, word);
    Put(last + (wide_ ? 32 : 20), names.size(), word);
    return bytes_;
}

// Writes the low size bytes of value in the chosen byte order: 0x0102 in two bytes is 01 02 when
// big-endian, else 02 01. The range must already lie inside bytes_, as nothing is checked or grown
// here.
void ElfWriter::Put(std::uint64_t offset, std::uint64_t value, unsigned size) {
    for (unsigned i = 0; i < size; ++i) {
        const unsigned shift = 8 * (big_ ? size - 1 - i : i);
        bytes_[offset + i] = static_cast<char>((value >> shift) & 0xff);
    }
}
