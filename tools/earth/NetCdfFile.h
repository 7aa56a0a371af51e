#pragma once
// Reads variables of a netCDF classic file (the 32-bit and 64-bit offset forms): the header's
// dimensions, attributes and variables, and a whole variable as doubles. Enough for the relief
// data set; record variables are not read.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vt::earth {

class NetCdfFile {
public:
    struct Variable {
        std::string name;
        std::vector<uint32_t> dimensions; // lengths, slowest first
        uint32_t type = 0;                // 1 byte .. 6 double
        uint64_t begin = 0;
        std::map<std::string, double> numbers; // numeric attributes, first value
    };

    /// Reads the file; false with a reason in `error`.
    bool Open(const std::string& path, std::string& error);
    const Variable* Find(const std::string& name) const;
    /// The variable's values in file order, converted to double; false on a short file.
    bool Read(const Variable& v, std::vector<double>& out, std::string& error) const;

private:
    std::vector<uint8_t> bytes_;
    std::vector<Variable> variables_;
};

} // namespace vt::earth
