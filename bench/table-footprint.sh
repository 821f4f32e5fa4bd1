# Benchmark part of scripts/bench.sh: see bench/table.sh.
part=table-footprint
. "$(dirname "$0")/table.sh"
part_footprint
echo "PASS $part"
