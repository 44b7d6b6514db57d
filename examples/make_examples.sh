#!/usr/bin/env bash
# Builds examples/userprograms/ from examples/code/ with the zuveza host, so that every
# program file is written by the component itself. Run from anywhere:
#   examples/make_examples.sh [path/to/zuveza]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
zuveza="${1:-$here/../build/default/src/cli/zuveza}"
cd "$here/.."
# Nothing is deleted until the tool is known to run: a missing build must not empty the folder.
if ! "$zuveza" --version >/dev/null 2>&1; then
  echo "make_examples.sh: $zuveza does not run; build it first (cmake --preset default && cmake --build --preset default) or name it as the first argument" >&2
  exit 1
fi
rm -f examples/userprograms/*.ucx
z() { "$zuveza" --settings examples/tamselw.ini "$@"; }

z new PumpPower --code examples/code/PumpPower.txt \
  --description "Hydraulic power given to the liquid and shaft power of a pump." \
  --var "Flow:input:m3/s:0.05:Volume flow rate" \
  --var "Head:input:m:30:Total head" \
  --var "Density:input:kg/m3:998:Liquid density" \
  --var "Efficiency:input:-:0.75:Pump efficiency, 0 to 1" \
  --var "HydraulicPower:output:kW::Power given to the liquid" \
  --var "ShaftPower:output:kW::Power needed at the shaft"

z new PipePressureDrop --code examples/code/PipePressureDrop.txt \
  --description "Darcy-Weisbach pressure drop of a round pipe; Colebrook friction factor by iteration." \
  --var "Flow:input:m3/s:0.01:Volume flow rate" \
  --var "Diameter:input:m:0.1:Inner diameter" \
  --var "Length:input:m:100:Pipe length" \
  --var "Roughness:input:m:0.000045:Absolute wall roughness (commercial steel)" \
  --var "Density:input:kg/m3:998:Liquid density" \
  --var "Viscosity:input:Pa s:0.001:Dynamic viscosity" \
  --var "Velocity:output:m/s::Mean velocity" \
  --var "Reynolds:output:-::Reynolds number" \
  --var "Friction:output:-::Darcy friction factor" \
  --var "PressureDrop:output:Pa::Frictional pressure drop"

z new HeatExchangerLMTD --code examples/code/HeatExchangerLMTD.txt \
  --description "Counter-flow heat exchanger: log mean temperature difference and required area." \
  --var "HotIn:input:C:90:Hot stream inlet temperature" \
  --var "HotOut:input:C:60:Hot stream outlet temperature" \
  --var "ColdIn:input:C:20:Cold stream inlet temperature" \
  --var "ColdOut:input:C:45:Cold stream outlet temperature" \
  --var "U:input:W/(m2 K):850:Overall heat transfer coefficient" \
  --var "Duty:input:kW:250:Heat duty" \
  --var "LMTD:output:K::Log mean temperature difference" \
  --var "Area:output:m2::Heat transfer area"

z new OrificeFlow --code examples/code/OrificeFlow.txt \
  --description "Flow through a sharp-edged orifice plate from its differential pressure." \
  --var "DeltaP:input:Pa:25000:Differential pressure across the plate" \
  --var "PipeDiameter:input:m:0.1:Pipe inner diameter" \
  --var "OrificeDiameter:input:m:0.05:Orifice bore" \
  --var "Density:input:kg/m3:998:Fluid density" \
  --var "DischargeCoefficient:input:-:0.61:Discharge coefficient" \
  --var "Expansibility:input:-:1:Expansibility factor (1 for liquids)" \
  --var "Beta:output:-::Diameter ratio" \
  --var "VolumeFlow:output:m3/s::Volume flow rate" \
  --var "MassFlow:output:kg/s::Mass flow rate"

z new PressureUnits --code examples/code/PressureUnits.txt \
  --description "Pressure unit conversion. Unit codes: 1 Pa, 2 bar, 3 psi, 4 kPa, 5 m of water." \
  --var "Value:input::1:Pressure in the chosen unit" \
  --var "UnitCode:input:-:2:Unit of Value (1 Pa, 2 bar, 3 psi, 4 kPa, 5 m of water)" \
  --var "Pascal:output:Pa::Pressure in pascal" \
  --var "Bar:output:bar::Pressure in bar" \
  --var "Psi:output:psi::Pressure in pounds per square inch" \
  --var "MetresOfWater:output:m H2O::Pressure in metres of water"

z new TankLevel --code examples/code/TankLevel.txt \
  --description "Vertical tank with a conical bottom: volume, fill and alarm state from the level." \
  --var "Level:input:m:2.5:Liquid level above the cone tip" \
  --var "Diameter:input:m:2:Tank diameter" \
  --var "ConeHeight:input:m:0.5:Height of the conical bottom" \
  --var "TankHeight:input:m:4:Total height" \
  --var "Volume:output:m3::Liquid volume" \
  --var "FillPercent:output:%::Fill of the whole tank" \
  --var "AlarmState:output:-::0 normal, 1 low-low, 2 low, 3 high, 4 high-high"

z new BeamDeflection --code examples/code/BeamDeflection.txt \
  --description "Simply supported rectangular beam under a uniform load (user functions in the subs section)." \
  --var "LineLoad:input:N/m:2000:Uniform line load" \
  --var "Span:input:m:4:Span between the supports" \
  --var "BeamWidth:input:m:0.1:Section width" \
  --var "BeamDepth:input:m:0.2:Section depth" \
  --var "Modulus:input:Pa:11000000000:Elastic modulus (softwood)" \
  --var "SecondMoment:output:m4::Second moment of area" \
  --var "Deflection:output:mm::Midspan deflection" \
  --var "Stress:output:MPa::Largest bending stress"

z new NozzleJet --code examples/code/NozzleJet.txt \
  --description "Jet velocity and flow of a nozzle; fails at run time when DeltaP is negative." \
  --var "DeltaP:input:Pa:200000:Pressure difference across the nozzle" \
  --var "Density:input:kg/m3:998:Liquid density" \
  --var "Diameter:input:m:0.01:Nozzle outlet diameter" \
  --var "VelocityCoefficient:input:-:0.97:Velocity coefficient" \
  --var "Velocity:output:m/s::Jet velocity" \
  --var "VolumeFlow:output:m3/s::Volume flow rate"

z list
