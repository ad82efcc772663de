unit strutil;

{ String helpers shared by the tools. There is no form in this unit, so the
  designer must refuse it and never touch it. }

{$mode objfpc}{$H+}

interface

function Quote(const S: string): string;
function SplitFirst(var S: string; Sep: Char): string;

implementation

uses
  SysUtils;

function Quote(const S: string): string;
begin
  Result := '''' + StringReplace(S, '''', '''''', [rfReplaceAll]) + '''';
end;

function SplitFirst(var S: string; Sep: Char): string;
var
  P: Integer;
begin
  P := Pos(Sep, S);
  if P = 0 then
  begin
    Result := S;
    S := '';
  end
  else
  begin
    Result := Copy(S, 1, P - 1);
    Delete(S, 1, P);
  end;
end;

end.
